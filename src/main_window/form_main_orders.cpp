// The main window's order panel: the two current-order grids, the order
// commands and buttons, the line dialog, the archive window and the order
// files.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "catalog/filters/record_filter_hook.h"
#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "core/data_module.h"
#include "core/order_file_text.h"
#include "core/ports.h"
#include "core/table_error.h"
#include "core/table_files.h"
#include "core/win1251_codec.h"
#include "exchange/submission/order_hand_off.h"
#include "main_window/form_main.h"
#include "main_window/order_grid.h"
#include "orders/archive/archive_window.h"
#include "orders/current_order_bulk.h"
#include "orders/current_order_commands.h"
#include "orders/current_order_table.h"
#include "orders/form_order_dlg.h"
#include "orders/order_file_merge.h"
#include "orders/order_file_names.h"
#include "orders/order_file_save.h"
#include "orders/order_kind.h"
#include "orders/rounded_quantities.h"
#include "output/xls_writer.h"
#include "storage/file_io.h"
#include "storage/store_error.h"
#include "widgets/busy_cursor.h"
#include "widgets/sort_marker.h"

namespace torvix::main_window {
namespace {

// Each entry is the dataset field shown in the grid column of the same position. sortOrderGrid
// maps a clicked column through this list, so column 3 sorts by AMOUNTORDER.
const QStringList kOrderFields = {"IDD",  "PRODUCTID", "NAMEPRODUCT", "AMOUNTORDER", "DATA0",
                                  "CENA", "SUMMA",     "VES",         "VEIGHTSUM",   "KOMENT"};
// These fields are handed to the grid as the ones to sum.
const QStringList kSummedFields = {"SUMMA", "VEIGHTSUM"};
// The first entry accepts both extensions; the other two narrow the dialog to one.
const QString kOrderFilesFilter =
    QStringLiteral("Файлы заказов (*.kvt *.d);;Файлы заказов (*.kvt);;Файлы заказов (*.d)");
const QString kTextFilter = QStringLiteral("Текстовые файлы (*.txt)");

// The file beside, with another extension.
QString withSuffix(const QString& file, const QString& suffix) {
    const QFileInfo info(file);
    // completeBaseName drops only the last suffix. For example, "/data/a.b.kvt" with ".txt" gives
    // "/data/a.b.txt".
    return info.path() + QLatin1Char('/') + info.completeBaseName() + suffix;
}

}  // namespace

QWidget* TFormMain::buildOrderPanel() {
    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildPhotoBox());

    pgcOrders = new QTabWidget;
    pgcOrders->setObjectName(QStringLiteral("pgcOrders"));
    pgcOrders->addTab(buildDescriptionBox(), QStringLiteral("Информация о товаре"));
    DBGridEhOrder1 = new OrderGrid(QStringLiteral("DBGridEhOrder1"));
    DBGridEhOrder2 = new OrderGrid(QStringLiteral("DBGridEhOrder2"));
    pgcOrders->addTab(DBGridEhOrder1, QStringLiteral("Моя Заявка"));
    pgcOrders->addTab(DBGridEhOrder2, QStringLiteral("Заявка OUTLET"));
    pgcOrders->addTab(buildAnaloguesGrid(), QStringLiteral("Аналоги"));
    // The analogues tab is created hidden and sits at AnaloguesPage, after the two order pages.
    pgcOrders->setTabVisible(AnaloguesPage, false);
    pgcOrders->addAction(ActionPasteOrderLines);
    for (OrderGrid* grid : {DBGridEhOrder1, DBGridEhOrder2}) {
        // A grid's edit request goes through ActionEditProduct, so it runs the same editProduct as
        // the menu.
        connect(grid, &OrderGrid::editRequested, ActionEditProduct, &QAction::trigger);
        connect(grid, &OrderGrid::titleClicked, this,
                [this, grid](int column) { sortOrderGrid(grid, column); });
        grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid->view(), &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            QMenu menu;
            menu.addAction(ActionEditProduct);
            menu.addAction(ActionDelProduct);
            menu.exec(grid->view()->viewport()->mapToGlobal(at));
        });
        // Adding the action to the view makes its shortcut work while the grid has focus.
        // deleteProduct also checks that focus.
        grid->view()->addAction(ActionDelProduct);
    }
    // Switching tabs is what reloads an order page. Code that sets the index relies on this signal
    // instead of calling showCurrentOrder itself.
    connect(pgcOrders, &QTabWidget::currentChanged, this, &TFormMain::orderPageChanged);

    auto* buttons = new QVBoxLayout;
    const auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        // Every order button starts disabled; orderPageChanged enables them only on the two order
        // pages.
        b->setEnabled(false);
        // orderButtons_ collects every button made here, the send button included.
        orderButtons_ << b;
        buttons->addWidget(b);
        return b;
    };
    sendButton_ = button(QStringLiteral("Button3"), QStringLiteral("ОТПРАВИТЬ ЗАЯВКУ"));
    QFont bold = sendButton_->font();
    bold.setBold(true);
    sendButton_->setFont(bold);
    connect(button(QStringLiteral("Button5"), QStringLiteral("Черновики")), &QPushButton::clicked, this,
            &TFormMain::openArchive);
    connect(button(QStringLiteral("Button4"), QStringLiteral("Отправить в черновики")), &QPushButton::clicked,
            this, &TFormMain::moveOrderToDrafts);
    connect(button(QStringLiteral("Button1"), QStringLiteral("Очистить")), &QPushButton::clicked, this,
            &TFormMain::clearOrder);
    buttons->addStretch();
    layout->addWidget(pgcOrders, 1);
    layout->addLayout(buttons);
    return panel;
}

void TFormMain::connectOrderCommands() {
    orderDialog_ = new orders::TFormOrderDlg(services_.dm, services_.dialogs, services_.clock, this);
    connect(ActionAddProduct, &QAction::triggered, this, &TFormMain::addProduct);
    connect(ActionEditProduct, &QAction::triggered, this, &TFormMain::editProduct);
    connect(ActionDelProduct, &QAction::triggered, this, &TFormMain::deleteProduct);
    connect(ActionNewOrder, &QAction::triggered, this, &TFormMain::showCurrentOrder);
    connect(ActionShowOrder, &QAction::triggered, this, &TFormMain::showCurrentOrder);
    // "Close" re-runs the page switch for the current page. On an order page this shows the order
    // again.
    connect(ActionCloseOrder, &QAction::triggered, this,
            [this] { orderPageChanged(pgcOrders->currentIndex()); });
    connect(ActionHideOrder, &QAction::triggered, this, [this] {
        // The hide action closes through ActionCloseOrder and then swaps which of the show and
        // hide actions is enabled.
        ActionCloseOrder->trigger();
        ActionHideOrder->setEnabled(false);
        ActionShowOrder->setEnabled(true);
    });
    connect(ActionOrdersList, &QAction::triggered, this, &TFormMain::openArchive);
    connect(ActionSaveOrderAs, &QAction::triggered, this, &TFormMain::saveOrderAs);
    connect(ActionOpenOrder, &QAction::triggered, this, &TFormMain::openOrder);
    connect(ActionImportOrderFromTxt, &QAction::triggered, this, &TFormMain::importOrderFromText);
    connect(ActionImportOrder, &QAction::triggered, this, &TFormMain::importOrderNextToText);
    connect(ActionImportPrice, &QAction::triggered, this, &TFormMain::importCatalogueFromText);
    connect(ActionExportOrder, &QAction::triggered, this, &TFormMain::exportOrderAsText);
    connect(ActionCopyTo, &QAction::triggered, this, &TFormMain::copyOrderFile);
    // The mail and web-shop hand-offs send activeOrderFile(), the file last kept on the current
    // page.
    connect(ActionSendTo, &QAction::triggered, this, [this] {
        exchange::sendOrderByMail(services_.dm.settings(), services_.dm.deploy(), activeOrderFile(),
                                  services_.dialogs, services_.shell);
    });
    connect(ActionSendToIShop, &QAction::triggered, this, [this] {
        exchange::sendOrderToWebShop(services_.dm.deploy(), activeOrderFile(), services_.dialogs,
                                     services_.shell);
    });
}

OrderGrid* TFormMain::activeOrderGrid() const {
    // Page 2 maps to the outlet grid; every other page, including the product pages, maps to the
    // general grid.
    return pgcOrders->currentIndex() == 2 ? DBGridEhOrder2 : DBGridEhOrder1;
}

void TFormMain::orderPageChanged(int page) {
    // The analogues are a page of the product, as its information is.
    orderPageTag_ = page == AnaloguesPage ? ProductInfoPage : page;
    if (page == 1 || page == 2) showCurrentOrder();
    if (page == AnaloguesPage) showAnalogues();
    // Pages 1 and 2 are the order pages; on any other page the buttons are disabled.
    for (QPushButton* b : std::as_const(orderButtons_)) b->setEnabled(page == 1 || page == 2);
}

void TFormMain::showCurrentOrder() {
    OrderGrid* grid = activeOrderGrid();
    OrderGrid* other = grid == DBGridEhOrder1 ? DBGridEhOrder2 : DBGridEhOrder1;
    try {
        const widgets::BusyCursor busy;
        // The other grid is detached first, so only one grid is ever bound to vtOrders, which
        // holds the order of the page being opened.
        other->setDataset(nullptr, {}, {});
        orders::openCurrentOrder(services_.dm,
                                 orders::kindOfOrderPage(pgcOrders->currentIndex() == 2 ? 2 : 1));
        grid->setDataset(&services_.dm.vtOrders, kOrderFields, kSummedFields);
        ActionViewOrders->setChecked(true);
        ActionHideOrder->setEnabled(true);
        ActionShowOrder->setEnabled(false);
    } catch (const std::runtime_error& e) {
        grid->setDataset(nullptr, {}, {});
        // The bad-file message appears only on the first failure. Nothing here resets
        // orderFileErrorShown_, so later failures only leave the grid empty.
        if (!orderFileErrorShown_) {
            orderFileErrorShown_ = true;
            services_.dialogs.errorWithDetail(
                QStringLiteral("Файл заказа имеет недопустимое имя или поврежден."), core::errorReason(e));
        }
    }
    // The notice of changed orders runs whether the order opened or failed.
    ordersChanged();
}

void TFormMain::showOrderPage(orders::OrderKind kind) {
    const int page = kind == orders::OrderKind::Outlet ? 2 : 1;
    // A change of index reaches showCurrentOrder through currentChanged. When the page is already
    // current, the call is made directly, so the order is shown once either way.
    if (pgcOrders->currentIndex() != page)
        pgcOrders->setCurrentIndex(page);
    else
        showCurrentOrder();
}

void TFormMain::followCataloguePage() {
    const int catalogue = PanelFilter->currentIndex();
    const int page = catalogue == OutletPrice ? 2 : catalogue == GeneralPrice ? 1 : pgcOrders->currentIndex();
    if (page != pgcOrders->currentIndex()) pgcOrders->setCurrentIndex(page);
}

void TFormMain::afterLineWritten() {
    // A tag of 0 means the line came from a catalogue or a product page. The order pages then
    // follow the catalogue, for example the outlet price list leads to page 2.
    if (orderPageTag_ == 0) followCataloguePage();
    showCurrentOrder();
}

void TFormMain::addProduct() {
    // There is nothing to add without an open catalogue dataset.
    if (!currentDataset_ || !currentDataset_->active()) return;
    const std::optional<orders::OrderLineInputs> inputs =
        orders::inputsForAdding(*currentDataset_, services_.dm.customer(),
                                orders::kindOfCataloguePage(PanelFilter->currentIndex()), services_.dialogs);
    if (!inputs) return;
    // Adding always starts from the catalogue, so the dialog gets tag 0 and afterLineWritten
    // follows the catalogue page.
    orderPageTag_ = 0;
    if (orderDialog_->showFor(*inputs, 0, pgcOrders->currentIndex()) == QDialog::Accepted) afterLineWritten();
}

void TFormMain::editProduct() {
    storage::TStoreTable& orders = services_.dm.vtOrders;
    // An empty or closed order gives no line to edit.
    if (!orders.active() || orders.isEmpty()) return;
    const std::optional<orders::OrderLineInputs> inputs =
        orders::inputsForEditing(orders, currentDataset_, services_.dm.customer(),
                                 orders::kindOfCataloguePage(PanelFilter->currentIndex()), services_.dialogs);
    if (!inputs) return;
    // Editing passes the page's own tag, so a line edited on an order page stays on that page.
    if (orderDialog_->showFor(*inputs, orderPageTag_, pgcOrders->currentIndex()) == QDialog::Accepted)
        afterLineWritten();
}

void TFormMain::deleteProduct() {
    // The delete shortcut is ignored unless the active order grid has keyboard focus. The grid's
    // tab text is passed to the command for its question.
    if (!activeOrderGrid()->view()->hasFocus()) return;
    changeCurrentOrder([this] {
        return orders::deleteCurrentLine(services_.dm.vtOrders, pgcOrders->tabText(pgcOrders->currentIndex()),
                                         services_.dialogs);
    });
}

void TFormMain::clearOrder() {
    changeCurrentOrder([this] {
        return orders::clearCurrentOrder(
            services_.dm.vtOrders, orders::kindOfOrderPage(pgcOrders->currentIndex()), services_.dialogs);
    });
}

void TFormMain::moveOrderToDrafts() {
    changeCurrentOrder([this] {
        return orders::moveCurrentOrderToDrafts(services_.dm.vtOrders,
                                                orders::kindOfOrderPage(pgcOrders->currentIndex()),
                                                services_.clock, services_.dialogs);
    });
}

// Runs a command that asks its own question and may change the current
// order; shows the order again when it did, the engine's error when it failed.
void TFormMain::changeCurrentOrder(const std::function<bool()>& command) {
    try {
        // A false result, meaning declined or unchanged, leaves the grid as it is.
        if (command()) showCurrentOrder();
    } catch (const std::runtime_error& e) {
        services_.dialogs.errorWithDetail(QStringLiteral("Не удается изменить заказ."), core::errorReason(e));
    }
}

void TFormMain::openArchive() {
    const int page = PanelFilter->currentIndex();
    // The archive works against a price list, so it is refused unless the general or outlet price
    // page is shown with an open dataset.
    if ((page != GeneralPrice && page != OutletPrice) || !currentDataset_ || !currentDataset_->active()) {
        services_.dialogs.information(QStringLiteral("Не выбран прайс !"));
        return;
    }
    try {
        orders::TForm1 window(services_.dm, services_.dialogs, services_.clock, *currentDataset_,
                              orders::kindOfCataloguePage(page), this);
        // Before the archive copies lines, the order pages are moved to the kind of the current
        // price list.
        connect(&window, &orders::TForm1::aboutToCopyLines, this, [this] {
            orderPageTag_ = 0;
            followCataloguePage();
        });
        connect(&window, &orders::TForm1::currentOrderChanged, this, &TFormMain::showCurrentOrder);
        // exec() blocks until the modal archive closes. The current order is shown again
        // afterwards, even after an error.
        window.exec();
    } catch (const std::runtime_error& e) {
        services_.dialogs.errorWithDetail(QStringLiteral("Не удается открыть архив заказов."),
                                          core::errorReason(e));
    }
    showCurrentOrder();
}

void TFormMain::sortOrderGrid(OrderGrid* grid, int column) {
    storage::TStoreDataset* orders = grid->dataset();
    // A click on a column outside kOrderFields, or on a closed dataset, is ignored.
    if (!orders || !orders->active() || column < 0 || column >= kOrderFields.size()) return;
    const storage::Field* field = orders->findField(kOrderFields[column].toStdString());
    // Calculated fields cannot be sorted, so a click on one is ignored.
    if (!field || field->isCalculated()) return;
    // A new column always starts with Down; a repeated click steps the marker on with
    // nextSortMarker.
    orderSortMarker_ = kOrderFields[column] == orderSortField_ ? widgets::nextSortMarker(orderSortMarker_)
                                                               : widgets::SortMarker::Down;
    orderSortField_ = kOrderFields[column];
    orders->setSortOptions(widgets::sortOptionsFor(orderSortMarker_));
    orders->setIndexFieldNames(orderSortField_.toStdString());
    grid->reload();
    grid->view()->horizontalHeader()->setSortIndicator(
        column, orderSortMarker_ == widgets::SortMarker::Up ? Qt::DescendingOrder : Qt::AscendingOrder);
    grid->view()->horizontalHeader()->setSortIndicatorShown(true);
}

// --- Order files ----------------------------------------------------------

void TFormMain::saveOrderAs() {
    // The filter the user picks comes back in selected; a filter text containing "xls" means the
    // spreadsheet form.
    QString selected = QStringLiteral("Файлы заказов (*.kvt)");
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral(" Сохранить как"), services_.dm.paths().dataDirectory,
        QStringLiteral("Файлы заказов (*.kvt);;Файлы MS Excel (*.xls)"), &selected,
        QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return;
    const auto filter = selected.contains(QLatin1String("xls")) ? orders::SaveAsFilter::Spreadsheet
                                                                : orders::SaveAsFilter::OrderFile;
    const QString file = orders::withFilterExtension(chosen, filter);
    if (QFileInfo::exists(file) && !services_.dialogs.confirmYesNo(orders::overwriteQuestion(file))) return;
    try {
        if (filter == orders::SaveAsFilter::OrderFile) {
            // Lines that could not be written are counted, and the user is told once the file is
            // kept for the page.
            const orders::LeftOutLines leftOut = orders::saveCurrentOrderFile(services_.dm, file);
            setOrderPageFile(file);
            if (leftOut.lines > 0) services_.dialogs.information(orders::leftOutLinesMessage(leftOut));
            // An order file returns here, so only a spreadsheet is opened in the desktop's
            // application.
            return;
        }
        writeOrderWorkbook(file);
    } catch (const std::runtime_error& e) {
        services_.dialogs.errorWithDetail(QStringLiteral("Не удается сохранить заказ в файл '%1'.").arg(file),
                                          core::errorReason(e));
        return;
    }
    if (!services_.shell.openDocument(file))
        services_.dialogs.information(QStringLiteral("Не удается открыть файл '%1'.").arg(file));
}

// The active order grid's visible columns and rows as one sheet: numbers as
// numbers, texts as texts.
void TFormMain::writeOrderWorkbook(const QString& file) {
    const QAbstractItemModel* model = activeOrderGrid()->view()->model();
    output::TXLSWriter writer(file.toStdString());
    writer.WriteBOF();
    writer.WriteCodePage();
    writer.WriteFont("Arial", 10, 0);
    // Row 0 holds the headers. Data row r is written to sheet row r + 1, so three order lines fill
    // sheet rows 0 to 3.
    for (int column = 0; column < model->columnCount(); ++column)
        writer.WriteLabel(0, column, 0,
                          core::win1251::fromQString(model->headerData(column, Qt::Horizontal).toString()));
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            // Only values whose edit role is a double are written as numbers; every other cell is
            // written as its display text, converted to Windows-1251.
            if (const QVariant value = cell.data(Qt::EditRole); value.typeId() == QMetaType::Double)
                writer.WriteNumber(row + 1, column, value.toDouble());
            else
                writer.WriteLabel(row + 1, column, 0, core::win1251::fromQString(cell.data().toString()));
        }
    // The end marker has to follow every cell, before close().
    writer.WriteEOF();
    writer.close();
}

void TFormMain::openOrder() {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Открыть"),
                                                      services_.dm.paths().dataDirectory, kOrderFilesFilter);
    // Cancelling the dialog opens nothing.
    if (!file.isEmpty()) openOrderFile(file);
}

void TFormMain::openOrderFile(const QString& file) {
    storage::TStoreTable* catalogue = catalogueForOrders();
    // Without a catalogue for orders the file is not read, and no message is shown.
    if (!catalogue) return;
    // The lines are shown on the page of the shown price list by default.
    orders::OrderKind shown = currentCatalogueKind();
    try {
        const orders::MergeResult result = orders::mergeOrderFile(file, services_.dm.vtOrders, *catalogue,
                                                                  services_.dm.customer(), services_.clock);
        if (!result.missingCodes.isEmpty())
            services_.dialogs.information(orders::missingCodesMessage(result.missingCodes));
        if (!result.rounded.empty())
            services_.dialogs.information(orders::roundedQuantitiesMessage(result.rounded));
        // If the file brought lines of other kinds only, the first kind in the set is used
        // instead.
        if (!result.kinds.empty() && result.kinds.count(shown) == 0) shown = *result.kinds.begin();
    } catch (const std::runtime_error& e) {
        services_.dialogs.errorWithDetail(QStringLiteral("Не удается прочитать файл заказа '%1'.").arg(file),
                                          core::errorReason(e));
        // After a read failure the order is shown again, so the grid reflects vtOrders as it now
        // is.
        showCurrentOrder();
        return;
    }
    // The lines read are shown on the page of their kind (that of the price
    // list when they are of both), named after the file.
    showOrderPage(shown);
    // This must follow showOrderPage, because setOrderPageFile stores the file under whichever
    // page is current.
    setOrderPageFile(file);
}

void TFormMain::openHandedOverFile(const QString& file) {
    showHandedOverFile(file);
    // Files arriving while the window is hidden wait in pendingOrderFiles_.
    pendingOrderFiles_ << file;
    // Asked once the window is on the screen, and never inside the hand-over itself.
    if (isVisible()) QTimer::singleShot(0, this, &TFormMain::offerPendingOrderFiles);
}

void TFormMain::offerPendingOrderFiles() {
    // std::exchange empties the list before the loop. A file handed over during one of the
    // questions is kept for the next call, and queued calls that find the list empty do nothing.
    for (const QString& file : std::exchange(pendingOrderFiles_, {}))
        offerOrderFile(file, QStringLiteral("Открыть файл заказа '%1' ?"));
}

// The order panel shows its first page, which keeps the file for "-d"
// export, mail and the copy to removable media.
void TFormMain::showHandedOverFile(const QString& file) {
    pgcOrders->setCurrentIndex(0);
    // The call is explicit because setCurrentIndex(0) raises no currentChanged when page 0 is
    // already current.
    orderPageChanged(0);
    // The file is stored under page 0, whose caption is left unchanged.
    setOrderPageFile(file);
}

// Asks whether the lines of an order file should join the current order.
void TFormMain::offerOrderFile(const QString& file, const QString& question) {
    // The question's %1 is filled with the path in the platform's own separators.
    if (services_.dialogs.confirmYesNo(question.arg(QDir::toNativeSeparators(file)))) openOrderFile(file);
}

// The order file of the shown page; an order page is named after it.
void TFormMain::setOrderPageFile(const QString& file) {
    const int page = pgcOrders->currentIndex();
    // orderPageFiles_ is indexed by tab number, so each page keeps its own file.
    orderPageFiles_[page] = file;
    // The product's pages keep their own captions; an order page shows its file.
    if (page == GeneralOrderPage || page == OutletOrderPage)
        pgcOrders->setTabText(page, orders::orderPageCaption(file, services_.dm.paths().dataDirectory));
}

QString TFormMain::chooseTextFile() {
    return QFileDialog::getOpenFileName(this, QStringLiteral("Открыть"), services_.dm.paths().dataDirectory,
                                        kTextFilter);
}

void TFormMain::importOrderFromText() {
    // The order file gets a free name in the data directory, whatever the text file is called.
    importOrderText(
        [this](const QString&) { return orders::freeOrderFileName(services_.dm.paths().dataDirectory); });
}

void TFormMain::importOrderNextToText() {
    // The order file is placed beside the text file, for example "/in/x.txt" gives "/in/x.kvt".
    importOrderText([](const QString& text) { return withSuffix(text, QStringLiteral(".kvt")); });
}

void TFormMain::importOrderText(const std::function<QString(const QString& text)>& orderFileFor) {
    const QString text = chooseTextFile();
    if (text.isEmpty()) return;
    // The order file's name is worked out before anything is written.
    const QString file = orderFileFor(text);
    try {
        core::table_files::makeOrderFileFromText(text, file);
    } catch (const core::order_file_text::RefusedLine& refused) {
        // A refused line carries its own message, which is shown without detail.
        services_.dialogs.error(refused.message());
        return;
    } catch (const std::runtime_error& e) {
        services_.dialogs.errorWithDetail(QStringLiteral("Не удается создать файл заказа '%1'.").arg(file),
                                          core::errorReason(e));
        return;
    }
    showHandedOverFile(file);
    // The new file is kept on page 0 first, so it can be exported, mailed or copied even if the
    // user declines to open it.
    offerOrderFile(file, QStringLiteral("Создан файл заказа '%1'. Открыть его ?"));
}

void TFormMain::importCatalogueFromText() {
    const QString text = chooseTextFile();
    if (text.isEmpty()) return;
    // The catalogue area is hidden, both models drop their datasets, and both catalogue tables
    // lose their record filters and are closed, all before the import writes cataloguePath().
    catalogueArea_->hide();
    for (catalog::CatalogueModel* model : {generalModel_.get(), outletModel_.get()})
        model->setDataset(nullptr);
    for (storage::TStoreTable* table : {&services_.dm.vtREFPRODUCT, &services_.dm.vtOutlet}) {
        catalog::removeRecordFilter(*table);
        table->close();
    }
    try {
        core::table_files::importTextDated(cataloguePath(), text);
    } catch (const std::runtime_error& e) {
        services_.dialogs.errorWithDetail(
            QStringLiteral("Не удается загрузить каталог из файла '%1'.").arg(text), core::errorReason(e));
    }
    // Both price pages are marked as not opened, even after a failed import, so showCataloguePage
    // opens them again.
    openedPages_[GeneralPrice] = openedPages_[OutletPrice] = false;
    catalogueArea_->show();
    showCataloguePage(PanelFilter->currentIndex());
}

// The order file of the active order page: the one last saved, opened or
// handed over there.
QString TFormMain::activeOrderFile() const {
    // This is empty until a file has been saved, opened or handed over on that page.
    return orderPageFiles_[pgcOrders->currentIndex()];
}

void TFormMain::exportOrderAsText() {
    const QString source = activeOrderFile();
    if (source.isEmpty()) {
        services_.dialogs.information(QStringLiteral("Сначала сохраните или откройте файл заказа."));
        return;
    }
    const QString target = withSuffix(source, QStringLiteral(".txt"));
    // Declining the overwrite question ends the export without a message.
    if (QFileInfo::exists(target) && !services_.dialogs.confirmYesNo(orders::overwriteQuestion(target)))
        return;
    try {
        // The export writes tab-separated text, and any failure gets the single message below.
        core::table_files::exportTextDated(source, target, '\t');
    } catch (const std::runtime_error&) {
        services_.dialogs.error(QStringLiteral("Ошибка конвертации или файл '%1' не найден.").arg(source));
    }
}

void TFormMain::copyOrderFile() {
    const QString source = activeOrderFile();
    if (source.isEmpty()) {
        services_.dialogs.information(QStringLiteral("Сначала сохраните или откройте файл заказа."));
        return;
    }
    QString folder = services_.dm.settings().value(QStringLiteral("CopyFolder")).trimmed();
    // A trimmed CopyFolder setting takes precedence; the first removable medium is used only when
    // the setting is empty.
    if (folder.isEmpty()) folder = removableMediaFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        services_.dialogs.information(QStringLiteral("Не найден съемный диск для копирования."));
        return;
    }
    // The copy keeps the source's file name inside the chosen folder.
    const QString target = folder + QLatin1Char('/') + QFileInfo(source).fileName();
    try {
        storage::files::copy(source.toStdString(), target.toStdString());
    } catch (const storage::StoreError&) {
        services_.dialogs.error(
            QStringLiteral("Не удается скопировать файл '%1' в '%2'.").arg(source, folder));
    }
}

// The first removable medium the desktop mounted for the user.
QString TFormMain::removableMediaFolder() {
    const QString user = qEnvironmentVariable("USER");
    // /media/<user> is tried before /run/media/<user>.
    for (const QString& base : {QStringLiteral("/media/") + user, QStringLiteral("/run/media/") + user}) {
        const QDir dir(base);
        const QStringList media = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // The first subfolder in name order is taken.
        if (!media.isEmpty()) return dir.filePath(media.first());
    }
    // An empty result means no medium was found, and copyOrderFile reports that.
    return {};
}

}  // namespace torvix::main_window
