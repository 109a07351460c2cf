/*
 * Turns a list of order lines, pasted from the clipboard or read from a chosen file, into lines of
 * the current orders. Both entry points end in takeList. takeList checks that a customer is set,
 * parses the text, and matches the lines against the window's article index and catalogue. It then
 * shows a preview dialog and, when the user accepts, adds the lines to the orders table and
 * switches to a fitting order page. Each failing step reports through the dialogs service and
 * stops there. The file chooser is a constructor argument, so the file dialog can be replaced by
 * any function that returns a file name.
 */
#include "main_window/main_window_quick_order.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <optional>

#include "core/data_module.h"
#include "core/ports.h"
#include "core/table_error.h"
#include "orders/quick_order/order_list_file.h"
#include "orders/quick_order/order_list_text.h"
#include "orders/quick_order/quick_order.h"
#include "orders/quick_order/quick_order_window.h"
#include "storage/store_error.h"
#include "widgets/busy_cursor.h"

namespace torvix::main_window {
namespace {

// The first filter entry accepts all three extensions at once; the others narrow the dialog to one
// type each.
const QString kListFilesFilter = QStringLiteral(
    "Таблицы и тексты (*.csv *.txt *.xls);;Файлы CSV (*.csv);;Текстовые файлы (*.txt);;"
    "Файлы MS Excel (*.xls)");

}  // namespace

// Delegates to the second constructor with a chooser that opens the file dialog in the data
// directory. The lambda holds the window by reference and a copy of the services.
MainWindowQuickOrder::MainWindowQuickOrder(TFormMain& window, MainWindowServices services)
    : MainWindowQuickOrder(window, services, [&window, services] {
          return QFileDialog::getOpenFileName(&window, QStringLiteral("Импорт заказа из таблицы"),
                                              services.dm.paths().dataDirectory, kListFilesFilter);
      }) {}

MainWindowQuickOrder::MainWindowQuickOrder(TFormMain& window, MainWindowServices services,
                                           FileChooser chooseFile)
    : window_(window), services_(services), chooseFile_(std::move(chooseFile)) {}

void MainWindowQuickOrder::pasteOrderLines() {
    takeList(QGuiApplication::clipboard()->text());
}

void MainWindowQuickOrder::importOrderTable() {
    const QString file = chooseFile_();
    // An empty name means the dialog was cancelled, so nothing is read and nothing is reported.
    if (file.isEmpty()) return;
    QString text;
    try {
        text = orders::readOrderListFile(file);
    } catch (const orders::RefusedList& refused) {
        services_.dialogs.error(refused.message());
        return;
    }
    takeList(text);
}

void MainWindowQuickOrder::takeList(const QString& text) {
    const core::CustomerContext& customer = services_.dm.customer();
    // A zero idPost means no user code is set. The check comes before any parsing, so a bad list
    // is not reported to a user who cannot order anyway.
    if (customer.idPost == 0) {
        services_.dialogs.information(QStringLiteral("В настройках не заданы код и пароль пользователя !"));
        return;
    }
    std::vector<orders::ListedLine> lines;
    try {
        lines = orders::readOrderList(text);
    } catch (const orders::RefusedList& refused) {
        services_.dialogs.error(refused.message());
        return;
    }
    const orders::ArticleIndex* index = window_.articleIndex();
    storage::TStoreTable* catalogue = window_.catalogueForOrders();
    // Without an index or a catalogue to match against, the list is dropped with no message.
    if (!index || !catalogue) return;
    // An optional, because the QuickOrder is built inside the try block but used after it.
    std::optional<orders::QuickOrder> order;
    try {
        // The busy cursor lasts only while the lines are matched against the catalogue, not while
        // the preview is open.
        const widgets::BusyCursor busy;
        order.emplace(std::move(lines), *index, *catalogue, customer.type, services_.dm.saleType());
    } catch (const storage::StoreError& e) {
        services_.dialogs.errorWithDetail(QStringLiteral("Не удается найти товары списка в каталоге."),
                                          core::errorReason(e));
        return;
    }
    orders::QuickOrderWindow preview(*order, &window_);
    // If the preview is rejected, the orders table is left as it was.
    if (preview.exec() != QDialog::Accepted) return;

    orders::QuickOrder::Added added;
    try {
        added = order->addTo(services_.dm.vtOrders, customer, services_.clock);
    } catch (const std::runtime_error& e) {
        services_.dialogs.errorWithDetail(QStringLiteral("Не удается добавить строки в заказ."),
                                          core::errorReason(e));
        // After a failed add, the current order is shown again, so the grid shows whatever the
        // table now holds.
        window_.showCurrentOrder();
        return;
    }
    // The order page of the lines' kind; the shown one when they are of both.
    const orders::OrderKind shown = orders::kindOfOrderPage(window_.orderPage());
    // Example: with the Outlet page shown, added kinds {Outlet, other} keep that page; {other}
    // alone switches to other; an empty set keeps the shown page. Otherwise the first kind in the
    // set is taken.
    window_.showOrderPage(added.kinds.count(shown) != 0 || added.kinds.empty() ? shown
                                                                               : *added.kinds.begin());
}

}  // namespace torvix::main_window
