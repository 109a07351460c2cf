// Times of the batch modes end to end (the data module made, the job run),
// as the supplier's scripts start them, and of one velmar.ini read.
//
// Budgets: "-txt" importing a 100,000-line price text and writing
// product.zip <= 2.5 s; "-d" on a 20,000-line order table <= 300 ms; one
// velmar.ini read <= 100 us.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/batch_modes.h"
#include "bench_data.h"
#include "bench_main.h"
#include "core/client_settings.h"
#include "core/data_module.h"
#include "core/ports.h"
#include "core/table_files.h"
#include "storage/file_io.h"

namespace torvix::bench {
namespace {

using benchmark::State;

// Messages of a batch job go nowhere here; a failure fails the benchmark.
class SilentDialogs : public core::Dialogs {
public:
    void message(const QString&) override { ++failures; }
    void information(const QString&) override {}
    void warning(const QString&) override {}
    void error(const QString&) override {}
    void errorWithDetail(const QString&, const QString&) override {}
    bool confirmYesNo(const QString&) override { return false; }
    bool confirmOkCancel(const QString&) override { return false; }
    std::optional<QString> confirmWithComment(const QString&, const QString&) override {
        return std::nullopt;
    }
    int failures = 0;
};

// A program home with the generated catalogue in DATA/.
struct Home {
    QTemporaryDir dir;
    core::ProgramPaths paths = core::programPathsIn(dir.path());

    Home() {
        QDir().mkpath(paths.dataDirectory);
        storage::files::copy(BenchData::get().catalogueTable(),
                             (paths.dataDirectory + "product.d").toStdString());
    }
};

void runJob(State& state, Home& home, const QStringList& arguments) {
    const core::SystemClock clock;
    SilentDialogs dialogs;
    for (auto _ : state) {
        core::TdmVelmar dm(home.paths, clock);
        const app::BatchOutcome outcome = app::runBatchMode(arguments, dm, dialogs);
        if (outcome != app::BatchOutcome::Succeeded || dialogs.failures != 0)
            state.SkipWithError("the job failed");
    }
}

void catalogueFromText(State& state) {
    Home home;
    // The catalogue's own records as the price text the supplier's staff export.
    const QString price = home.paths.programDirectory + "price.txt";
    core::table_files::exportText(home.paths.dataDirectory + "product.d", price, '\t');
    QFile file(price);
    file.open(QIODevice::ReadOnly);
    QByteArray text = file.readAll();
    file.close();
    text.remove(0, text.indexOf('\n') + 1);  // the header line of labels
    QFile out(price);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(text);
    out.close();
    runJob(state, home, {"-txt", price});
}

void orderTableToText(State& state) {
    Home home;
    const QString orders = home.paths.programDirectory + "orders.kvt";
    storage::files::copy(BenchData::get().ordersTable(), orders.toStdString());
    // The orders table is protected; an order file is not: drop the protection once.
    storage::TStoreTable table;
    table.setTableName(orders.toStdString());
    table.setPassword(kOrdersPassword);
    table.open();
    table.setPassword("");
    table.Save();
    table.close();
    runJob(state, home, {"-d", orders});
}

void readOneSetting(State& state) {
    Home home;
    const core::ClientSettings settings(home.paths.configFile);
    settings.writeFirstValues(home.paths.programDirectory);
    for (const char* key :
         {"Phone", "Contacter", "Address", "SaleType", "ManagerName", "TPName", "LogEnabled"}) {
        settings.setValue(key, "value of " + QString(key));
    }
    for (auto _ : state) benchmark::DoNotOptimize(settings.value("TPName"));
}

}  // namespace

void registerBenchmarks() {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("batch/txt_catalogue_100000_lines", catalogueFromText)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    RegisterBenchmark("batch/d_order_table_20000_lines", orderTableToText)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RegisterBenchmark("config/velmar_ini_read", readOneSetting)->Unit(benchmark::kMicrosecond)->UseRealTime();
}

}  // namespace torvix::bench
