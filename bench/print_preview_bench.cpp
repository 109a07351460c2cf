// The print preview of the general price list on the 100,000-product demo
// catalogue (about 99,000 rows, 2,600 pages), offscreen: from "Печать
// прайс-листа..." to the first page drawn, and to every page laid out; and
// the whole list saved as a PDF. No SQLite counterpart: the first page is
// held to a second, a page of the PDF to what painting it costs.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <functional>

#include "bench_main.h"
#include "demo_program.h"
#include "main_window/main_window_output.h"
#include "output/grid_printer.h"
#include "output/print_page_view.h"
#include "output/print_preview.h"

namespace torvix::bench {
namespace {

// The general price list shown, with its print command. The command opens
// the preview as the desktop does and hands it to `look` once its first page
// is drawn; `instead`, when set, takes the preview's place.
struct PricePrint {
    DemoProgram program{demoHome()};
    std::function<void(output::GridPrintPreview&)> look = [](output::GridPrintPreview&) {};
    std::function<void(const output::GridPrinter&)> instead;

    PricePrint() {
        program.window.output().setChoices(
            {{}, [this](const output::GridPrinter& printer) { preview(printer); }});
        program.showPage(main_window::TFormMain::GeneralPrice);
    }
    void request() { program.window.findChild<QAction*>(QStringLiteral("ActionPrintPrice"))->trigger(); }

private:
    void preview(const output::GridPrinter& printer) {
        if (instead) return instead(printer);
        output::GridPrintPreview preview(printer, {}, program.dialogs, false, &program.window);
        preview.show();
        preview.findChild<output::PrintPageView*>()->grab();
        look(preview);
    }
};

void OpenToFirstPage(benchmark::State& state) {
    PricePrint print;
    QElapsedTimer clock;
    int rows = 0;
    print.look = [&](output::GridPrintPreview& preview) {
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        rows = preview.pages().rowCount();
    };
    for (auto _ : state) {
        clock.start();
        print.request();
    }
    state.counters["rows"] = rows;
}

void OpenToEveryPageLaidOut(benchmark::State& state) {
    PricePrint print;
    QElapsedTimer clock;
    std::size_t pages = 0;
    print.look = [&](output::GridPrintPreview& preview) {
        while (!preview.pages().laidOut()) QCoreApplication::processEvents();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        pages = preview.pages().pages().size();
    };
    for (auto _ : state) {
        clock.start();
        print.request();
    }
    state.counters["pages"] = static_cast<double>(pages);
}

void WholeListAsPdf(benchmark::State& state) {
    PricePrint print;
    QTemporaryDir dir;
    std::size_t pages = 0;
    QElapsedTimer clock;
    print.instead = [&](const output::GridPrinter& printer) {
        clock.start();
        pages =
            output::printToPdf(printer, dir.filePath(QStringLiteral("price.pdf")), output::gridPageLayout())
                .size();
    };
    for (auto _ : state) print.request();
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["ms_per_page"] = pages > 0 ? static_cast<double>(clock.elapsed()) / pages : 0;
}

}  // namespace

void registerBenchmarks() {
    startOffscreenApplication("print_preview_bench");
    demoHome();
    benchmark::RegisterBenchmark("PrintPreview/GeneralPriceListToFirstPage", OpenToFirstPage)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("PrintPreview/GeneralPriceListToEveryPageLaidOut", OpenToEveryPageLaidOut)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(2);
    benchmark::RegisterBenchmark("PrintPreview/GeneralPriceListAsPdf", WholeListAsPdf)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

}  // namespace torvix::bench
