// The orders archive window offscreen with 20,000 lines in Orders.d: opening
// it to the order list painted, and showing an order of fifty lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>

#include "bench_main.h"
#include "core/data_module.h"
#include "core/ports.h"
#include "core/table_schemas.h"
#include "core/time_stamp.h"
#include "demo_data.h"
#include "orders/archive/archive_window.h"
#include "window_bench_support.h"

namespace torvix::bench {
namespace {

// Twenty thousand lines at fifty per order make 400 orders, numbered 0 to 399 by writeOrders.
constexpr int kLines = 20000;
constexpr int kLinesPerOrder = 50;
constexpr std::int64_t kSupplier = 1;
constexpr std::int64_t kCustomer = 5;

// Four fifths of the lines are the customer's sent orders and drafts, the
// rest another customer's: each order of fifty lines a minute apart.
void writeOrders(const QString& file, const std::string& password, std::int64_t start) {
    using storage::Value;
    storage::TStoreTable orders;
    orders.fieldDefs = core::schemas::orders();
    orders.open();
    for (int line = 0; line < kLines; ++line) {
        const int order = line / kLinesPerOrder;
        // Every fourth order, such as order 3, gets ID_ORD 0 and SOST 5. The others get ID_ORD
        // 5000 + order and SOST 1 + order % 4, which stays in 1 to 3 because order % 4 == 3 is
        // taken by drafts.
        const bool draft = order % 4 == 3;
        const std::int64_t customer = order % 5 == 4 ? kCustomer + 1 : kCustomer;
        // Orders are a minute apart, so the 400 orders span about 6.7 hours from start. DATAOTPR
        // is set 30 seconds after DATA.
        const std::int64_t time = start + order * 60;
        orders.append();
        // The values follow the field list in order. IDD runs 1 to 20,000, and PRODUCTID cycles
        // 1000 to 1699 with a matching "Product n" name. VID is 1 for each seventh order, such as
        // order 6.
        orders.SetFields(
            "IDD;PRODUCTID;NAMEPRODUCT;AMOUNTORDER;TIP;ID_POST;ID_POK;ID_ORD;SOST;DATA;CENA;SUMMA;"
            "DATAOTPR;VES;VID",
            {Value{std::int64_t{line + 1}}, Value{std::int64_t{1000 + line % 700}},
             Value{std::string("Product ") + std::to_string(line % 700)}, Value{2.0}, Value{std::int64_t{0}},
             Value{kSupplier}, Value{customer}, Value{std::int64_t{draft ? 0 : 5000 + order}},
             Value{std::int64_t{draft ? 5 : 1 + order % 4}}, Value{time}, Value{10.5}, Value{21.0},
             Value{time + 30}, Value{0.4}, Value{std::int64_t{order % 7 == 6 ? 1 : 0}}});
        orders.post();
    }
    // The password is set before SaveToFile, so the file is written under the deployment's orders
    // password that Home passes in.
    orders.setPassword(password);
    orders.SaveToFile(file.toStdString());
}

struct Home {
    // Members are built in declaration order. The directory and clock exist before dm, which takes
    // the home path and a reference to clock.
    QTemporaryDir directory;
    const core::SystemClock clock;
    std::unique_ptr<core::TdmVelmar> dm;
    SilentDialogs dialogs;

    Home() {
        demo::DemoOptions options;
        options.home = directory.path();
        options.products = 2000;
        options.now = QDateTime::currentDateTime();
        // The demo home is generated before dm is built. Orders.d is written afterwards because
        // its path and password come from dm.
        demo::generateDemo(options);
        dm = std::make_unique<core::TdmVelmar>(core::programPathsIn(directory.path()), clock);
        writeOrders(dm->paths().dataDirectory + QStringLiteral("Orders.d"),
                    dm->deploy().ordersPassword.toStdString(),
                    *core::timeStampOf(QDateTime::currentDateTime().addDays(-30)));
        // This selects the supplier and customer that writeOrders used, so the list shows the
        // kCustomer orders.
        dm->customer().idPost = kSupplier;
        dm->customer().idPok = kCustomer;
        dm->vtREFPRODUCT.open();
    }

    std::unique_ptr<orders::TForm1> openWindow() {
        auto window = std::make_unique<orders::TForm1>(*dm, dialogs, clock, dm->vtREFPRODUCT,
                                                       orders::OrderKind::General);
        window->show();
        // Rendering the list's viewport into a pixmap makes the grid draw offscreen, and that
        // drawing is counted in the timing.
        paint(window->DBGridEhOrdersList);
        return window;
    }
    static void paint(QTableView* grid) {
        QPixmap screen(grid->viewport()->size());
        grid->viewport()->render(&screen);
    }
};

Home& home() {
    // Built on first call only, so the demo data and Orders.d are made once per process.
    static Home made;
    return made;
}

void OpenOrdersList(benchmark::State& state) {
    for (auto _ : state) {
        // The window is destroyed at the end of each iteration, so its teardown is timed as well.
        const std::unique_ptr<orders::TForm1> window = home().openWindow();
        benchmark::DoNotOptimize(window->DBGridEhOrdersList->model()->rowCount());
    }
}

void ShowOrder(benchmark::State& state) {
    const std::unique_ptr<orders::TForm1> window = home().openWindow();
    QTableView* list = window->DBGridEhOrdersList;
    int row = 0;
    for (auto _ : state) {
        // row wraps with the model's row count, so successive iterations show each order of the
        // list in turn.
        list->setCurrentIndex(list->model()->index(row++ % list->model()->rowCount(), 0));
        // Emitting clicked stands in for a user click, after which the current-order grid is
        // painted.
        emit list->clicked(list->currentIndex());
        Home::paint(window->DBGridEhCurOrder);
    }
}

}  // namespace

void registerBenchmarks() {
    startOffscreenApplication("orders_archive_bench");
    // Setup runs here, after the offscreen application exists and before any benchmark is timed.
    home();
    benchmark::RegisterBenchmark("OrdersArchive/OpenOrdersList", OpenOrdersList)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OrdersArchive/ShowOrder", ShowOrder)->Unit(benchmark::kMillisecond);
}

}  // namespace torvix::bench
