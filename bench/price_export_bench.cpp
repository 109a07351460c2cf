// Time of the price export to a spreadsheet from the generated catalogue,
// end to end: open the table file, show the view, write the sheet.
//
// A sheet holds at most 65,528 catalogue rows, fewer than the 100,000
// products, so the largest export takes the products up to the id that
// leaves exactly that many in the view (the filter a catalogue of that size
// would show). The whole catalogue is refused before any file is written;
// that is timed too.
//
// Budget: the largest sheet <= 1.5 s.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_data.h"
#include "bench_main.h"
#include "output/output_error.h"
#include "output/price_export.h"
#include "storage/store_table.h"

namespace torvix::bench {
namespace {

using benchmark::State;
using storage::TStoreTable;

const output::SupplierLines& supplier() {
    static const output::SupplierLines lines = [] {
        output::SupplierLines l;
        l.postalAddress = "443000, Samara, Skladskaya 7";
        l.telephones = "(846) 200-00-00, 200-00-01";
        l.webSite = "www.kvt.example";
        return l;
    }();
    return lines;
}

constexpr output::FileTime kCatalogueTime{2009, 3, 5, 9, 7};

// "PRODUCTID <= n" keeping exactly as many products as a sheet holds.
std::string largestSheetFilter(const BenchData& data) {
    std::vector<std::int64_t> ids;
    ids.reserve(data.products().size());
    for (const Row& row : data.products()) ids.push_back(std::get<std::int64_t>(row[kProductIdColumn]));
    std::nth_element(ids.begin(), ids.begin() + (output::kMaxPriceRecords - 1), ids.end());
    return "PRODUCTID <= " + std::to_string(ids[output::kMaxPriceRecords - 1]);
}

void exportLargestSheet(State& state) {
    const BenchData& data = BenchData::get();
    const std::string filter = largestSheetFilter(data);
    const std::string file = data.path("price.xls");
    int rows = 0;
    for (auto _ : state) {
        TStoreTable catalogue;
        catalogue.setTableName(data.catalogueTable());
        catalogue.open();
        catalogue.setFilter(filter);
        catalogue.setFiltered(true);
        rows = catalogue.recordCount();
        output::ExportPriceToExcel(file, catalogue, supplier(), kCatalogueTime);
    }
    if (rows != output::kMaxPriceRecords) state.SkipWithError("the filter does not give a full sheet");
    state.counters["rows"] = rows;
    state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
}

void refuseWholeCatalogue(State& state) {
    const BenchData& data = BenchData::get();
    const std::string file = data.path("refused.xls");
    bool refused = false;
    for (auto _ : state) {
        TStoreTable catalogue;
        catalogue.setTableName(data.catalogueTable());
        catalogue.open();
        try {
            output::ExportPriceToExcel(file, catalogue, supplier(), kCatalogueTime);
        } catch (const output::OutputError&) {
            refused = true;
        }
    }
    if (!refused || std::filesystem::exists(file)) state.SkipWithError("the whole catalogue was not refused");
}

}  // namespace

void registerBenchmarks() {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("price_export/largest_sheet_65528_rows", exportLargestSheet)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RegisterBenchmark("price_export/whole_catalogue_refused", refuseWholeCatalogue)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace torvix::bench
