// torvix-screenshots: pictures of the main window's pages and of the
// preview of a pasted order list on a program home, for the README. Runs the
// real windows (under Xvfb or Qt's offscreen platform) and saves what they
// show.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "app/message_box_dialogs.h"
#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/filter_header.h"
#include "catalog/shop_window/shop_window_page.h"
#include "core/data_module.h"
#include "core/program_home.h"
#include "core/text_locale.h"
#include "core/win1251_codec.h"
#include "main_window/form_main.h"
#include "orders/quick_order/article_index.h"
#include "orders/quick_order/order_list_text.h"
#include "orders/quick_order/quick_order.h"
#include "orders/quick_order/quick_order_window.h"
#include "platform/desktop_shell.h"

namespace {

// Runs a nested event loop for `ms` milliseconds, which a single-shot timer ends, so that pending
// paints, layouts and the window's own timers get to run before anything is grabbed.
void settle(int ms) {
    QTimer pause;
    pause.setSingleShot(true);
    QEventLoop loop;
    QObject::connect(&pause, &QTimer::timeout, &loop, &QEventLoop::quit);
    pause.start(ms);
    loop.exec();
}

// Waits 300 ms, then renders the widget into a pixmap and writes it to `file`, with the format
// taken from the suffix. Prints "saved" or "could not save" with the path, and returns whether the
// write worked so that main can fold every result into one exit code.
bool save(QWidget& window, const QString& file) {
    settle(300);
    const bool saved = window.grab().save(file);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
    return saved;
}

// A list as a customer pastes it from a spreadsheet: a title line, codes,
// articles spelt another way, an article two products share, a quantity the
// packs round up and a line nothing is found for.
QString pastedList(torvix::storage::TStoreTable& catalogue, const torvix::orders::ArticleIndex& index) {
    using torvix::core::win1251::toQString;
    // The first line is the spreadsheet's title row. Every line is tab-separated as key, name and
    // quantity.
    QStringList lines = {QStringLiteral("Артикул\tНаименование\tКол-во")};
    bool shared = false;
    bool packed = false;
    // The scan stops once ten lines are held, the title row included, or when the rows run out.
    for (int row = 0; row < catalogue.recordCount() && lines.size() < 10; ++row)
        catalogue.readRow(row, [&] {
            const QString code = QString::number(catalogue.fieldByName("PRODUCTID").asInteger());
            const QString article = toQString(catalogue.fieldByName("GOSTPRODUCT").asString()).trimmed();
            // Lower case with hyphens turned into spaces: "AB-12" becomes "ab 12".
            const QString respelled = article.toLower().replace(QLatin1Char('-'), QLatin1Char(' '));
            const QString name = toQString(catalogue.fieldByName("NAMEPRODUCT").asString()).trimmed();
            const int pack = static_cast<int>(catalogue.fieldByName("BAMOUNTPRODUCT").asInteger());
            const bool wholePacks = catalogue.fieldByName("CANSPLITPRODUCT").asInteger() == 1;
            const auto line = [&](const QString& key, int quantity) {
                lines << QStringLiteral("%1\t%2\t%3").arg(key, name).arg(quantity);
            };
            // Taken once, from the first row whose article the index maps to more than one
            // product. It is written respelled, with quantity 2.
            if (!shared && index.lookUp(article).products.size() > 1) {
                shared = true;
                line(respelled, 2);
            } else if (!packed && wholePacks && pack > 1) {
                packed = true;
                line(code, pack + 1);
            } else if (row % 7 == 0) {
                line(lines.size() % 2 ? code : respelled, static_cast<int>(lines.size()) % 4 + 1);
            }
        });
    // The article that nothing matches goes in as the fifth line, among found ones rather than at
    // the end.
    lines.insert(4, QStringLiteral("AB-000-17\tщетка стеклоочистителя\t2"));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// Takes HOME and OUTPUT_DIRECTORY. Exits with 2 on wrong usage, and with 1 when there is no
// catalogue, the order data is lacking or any picture could not be saved.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    // The program's own name is the first argument, so 3 means exactly two were given.
    if (args.size() != 3) {
        std::fputs("usage: torvix-screenshots HOME OUTPUT_DIRECTORY\n", stderr);
        return 2;
    }
    using namespace torvix;
    const core::ProgramPaths paths = core::programPathsIn(args[1]);
    const QString output = QDir(args[2]).absolutePath();
    // Creates the output directory with its parents. The result is not checked here, so a
    // directory that cannot be made shows up as failed saves.
    QDir().mkpath(output);
    const core::SystemClock clock;
    core::TdmVelmar dm(paths, clock);
    if (dm.terminationRequested()) {
        std::fprintf(stderr, "no catalogue in %s\n", qPrintable(paths.dataDirectory));
        return 1;
    }
    core::applyTextLocale(QLocale::system());
    app::MessageBoxDialogs dialogs;
    platform::DesktopShell shell;
    main_window::TFormMain window({dm, dialogs, shell, clock}, {});
    window.resize(1280, 860);
    window.show();
    settle(2600);  // the running line starts after the first activation's pause

    // The first picture is taken on whatever page the window opened on.
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PanelFilter"));
    bool saved = save(window, output + "/shop-window.png");
    pages->setCurrentIndex(main_window::TFormMain::GeneralPrice);
    saved &= save(window, output + "/price-list.png");
    // Puts the expression "фильтр" into the filter header of column 2 of the current grid, then
    // applies the column filters, so that the next picture shows only the matching rows.
    window.currentGrid()->filterHeader()->setExpression(2, QStringLiteral("фильтр"));
    window.applyColumnFilters(catalog::FilterCaller::Grid);
    saved &= save(window, output + "/price-list-filtered.png");
    pages->setCurrentIndex(main_window::TFormMain::OutletPrice);
    saved &= save(window, output + "/outlet.png");

    // The general price page is made current again before the article index and the order
    // catalogue are taken from the window.
    pages->setCurrentIndex(main_window::TFormMain::GeneralPrice);
    const orders::ArticleIndex* index = window.articleIndex();
    storage::TStoreTable* catalogue = window.catalogueForOrders();
    // If either is missing, the program ends with 1 and the quick-order picture is not taken.
    if (!index || !catalogue) return 1;
    // The pasted text is read into an order list and matched against the index and the catalogue,
    // using the customer's type and the sale type. The preview window is parented to the main
    // window.
    orders::QuickOrder order(orders::readOrderList(pastedList(*catalogue, *index)), *index, *catalogue,
                             dm.customer().type, dm.saleType());
    orders::QuickOrderWindow preview(order, &window);
    preview.show();
    saved &= save(preview, output + "/quick-order.png");
    // The results are combined with &=, so every picture is still attempted and any single failure
    // alone makes the exit code 1.
    return saved ? 0 : 1;
}
