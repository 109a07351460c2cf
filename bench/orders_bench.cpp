// The current order with 20,000 lines in Orders.d and the 100,000-product
// catalogue: a line added from the order line dialog (written, saved and the
// order shown again), and an order file of 500 lines read into the order.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "bench_data.h"
#include "bench_main.h"
#include "core/data_module.h"
#include "core/ports.h"
#include "core/table_files.h"
#include "orders/current_order_table.h"
#include "orders/order_file_merge.h"
#include "orders/order_line_editor.h"
#include "storage/store_table.h"

namespace torvix::bench {
namespace {

// This is the number of product lines written into the order file that mergeOrderFile reads.
constexpr int kFileLines = 500;

// A program home holding the benchmark's catalogue and order lines, with a
// customer chosen and the general order shown.
struct OrdersHome {
    QTemporaryDir home;
    core::SystemClock clock;
    std::unique_ptr<core::TdmVelmar> dm;

    OrdersHome() {
        const BenchData& data = BenchData::get();
        const core::ProgramPaths paths = core::programPathsIn(home.path());
        // The data directory is made first, because QFile::copy does not create missing folders.
        QDir().mkpath(paths.dataDirectory);
        QFile::copy(QString::fromStdString(data.catalogueTable()), paths.dataDirectory + "product.d");
        restoreOrders();
        dm = std::make_unique<core::TdmVelmar>(paths, clock);
        dm->customer().idPost = 1;
        dm->customer().idPok = 5;
        // The general order is opened once here, so the benchmarks start with it already shown.
        orders::openCurrentOrder(*dm, orders::OrderKind::General);
    }
    QString ordersFile() const { return home.path() + "/DATA/Orders.d"; }
    void restoreOrders() const {
        // The old file is removed first, because QFile::copy does not overwrite an existing file.
        QFile::remove(ordersFile());
        QFile::copy(QString::fromStdString(BenchData::get().ordersTable()), ordersFile());
    }
};

void addLine(benchmark::State& state) {
    OrdersHome home;
    orders::OrderLineEditor editor(*home.dm, home.clock);
    const std::int64_t product = BenchData::get().lookupIds(1).front();
    // The editor is prepared once. Every iteration then inserts another line, so the order grows
    // by one line per iteration.
    editor.prepare(
        {0, 1, 5, product, 0, QStringLiteral("Товар"), QString(), 0.5, orders::OrderKind::General, {}}, 0, 1);
    for (auto _ : state) {
        editor.write(orders::WriteMode::Insert, 6, 0, QStringLiteral("комментарий"));
        // Reopening after each write times the order being shown again, not just the write itself.
        orders::openCurrentOrder(*home.dm, orders::OrderKind::General);
    }
}

void mergeOrderFile(benchmark::State& state) {
    OrdersHome home;
    const QString file = home.home.path() + "/order.kvt";
    core::table_files::createEmptyOrderFile(file);
    {
        storage::TStoreTable table;
        table.setTableName(file.toStdString());
        table.open();
        // Each product gets AMOUNTORDER 3.
        for (std::int64_t product : BenchData::get().lookupIds(kFileLines)) {
            table.append();
            table.fieldByName("PRODUCTID").setInteger(product);
            table.fieldByName("AMOUNTORDER").setInteger(3);
            table.post();
        }
        table.Save();
    }
    core::TdmVelmar& dm = *home.dm;
    dm.vtREFPRODUCT.open();
    int added = 0;
    for (auto _ : state) {
        const orders::MergeResult result =
            orders::mergeOrderFile(file, dm.vtOrders, dm.vtREFPRODUCT, dm.customer(), home.clock);
        orders::openCurrentOrder(dm, orders::OrderKind::General);
        added = result.added;
        // Restoring Orders.d is excluded from the timing. vtOrders is closed before the file is
        // replaced, then the order is reopened so each iteration merges into the same starting
        // lines.
        state.PauseTiming();
        dm.vtOrders.close();
        home.restoreOrders();
        orders::openCurrentOrder(dm, orders::OrderKind::General);
        state.ResumeTiming();
    }
    // The counter reports the count from the last iteration.
    state.counters["lines_added"] = added;
}

}  // namespace

void registerBenchmarks() {
    using benchmark::RegisterBenchmark;
    // Real time is used because the timed work is mostly file reading and writing.
    RegisterBenchmark("orders/add_line_20000_lines", addLine)->Unit(benchmark::kMillisecond)->UseRealTime();
    RegisterBenchmark("orders/open_order_file_500_lines", mergeOrderFile)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace torvix::bench
