// Times of the table engine for the work the ordering client does most:
// opening the catalogue, saving it and the protected order lines, sorting
// the catalogue by name and finding a product by id; each beside SQLite
// doing the same work on the same rows in the same run.
//
// Budgets: catalogue load <= 150 ms and faster than SQLite; catalogue save
// <= 150 ms; protected orders save <= 40 ms; sort by name <= 80 ms and
// faster than SQLite's ORDER BY; Locate <= 2 us; loaded catalogue <= 3x its
// file size in memory.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_data.h"
#include "bench_main.h"
#include "heap_usage.h"
#include "sqlite_db.h"
#include "storage/store_table.h"

namespace torvix::bench {
namespace {

using benchmark::State;
using storage::TStoreTable;

constexpr double kMiB = 1024.0 * 1024.0;

double fileSize(const std::string& path) {
    return static_cast<double>(std::filesystem::file_size(path));
}

void removeDatabase(const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-journal");
}

// --- Loading the catalogue ----------------------------------------------------

// A warm heap reuses the pages of the previous iteration; a cold one has
// given them back to the system first, as a program that has just started.
enum class Heap { Warm, Cold };

void startIteration(State& state, Heap heap) {
    if (heap == Heap::Warm) return;
    state.PauseTiming();
    releaseFreeHeap();
    state.ResumeTiming();
}

void engineLoadCatalogue(State& state, Heap heap) {
    const BenchData& data = BenchData::get();
    TStoreTable table;
    table.setTableName(data.catalogueTable());
    for (auto _ : state) {
        startIteration(state, heap);
        table.open();
        benchmark::DoNotOptimize(table.recordCount());
        table.close();
    }
}

std::vector<ProductRow> selectAllProducts(const std::string& path) {
    const sqlite::Database db(path, sqlite::Database::Mode::ReadOnly);
    const sqlite::Statement select(db, "SELECT * FROM product");
    std::vector<ProductRow> rows;
    while (sqlite3_step(select.handle()) == SQLITE_ROW) rows.push_back(sqlite::readProduct(select.handle()));
    return rows;
}

void sqliteLoadCatalogue(State& state, Heap heap) {
    const BenchData& data = BenchData::get();
    for (auto _ : state) {
        startIteration(state, heap);
        std::vector<ProductRow> rows = selectAllProducts(data.catalogueDb());
        benchmark::DoNotOptimize(rows.data());
    }
}

// --- Memory of the loaded catalogue --------------------------------------------

void reportMemory(State& state, double heldBytes, double fileBytes) {
    state.counters["held_MiB"] = heldBytes / kMiB;
    state.counters["file_MiB"] = fileBytes / kMiB;
    state.counters["ratio"] = heldBytes / fileBytes;
}

void engineCatalogueMemory(State& state) {
    const BenchData& data = BenchData::get();
    TStoreTable table;
    table.setTableName(data.catalogueTable());
    std::size_t before = 0;
    std::size_t peak = 0;
    // Progress reports come while the file's bytes are still held, the last
    // one with every record decoded: the most the open ever holds.
    table.OnCallback = [&](storage::TStoreDataset&, int) { peak = std::max(peak, heapBytesInUse()); };
    double held = 0;
    for (auto _ : state) {
        before = heapBytesInUse();
        peak = before;
        table.open();
        held = static_cast<double>(heapBytesInUse()) - static_cast<double>(before);
        table.close();
    }
    const double file = fileSize(data.catalogueTable());
    reportMemory(state, held, file);
    state.counters["peak_ratio"] = (static_cast<double>(peak) - static_cast<double>(before)) / file;
}

void sqliteCatalogueMemory(State& state) {
    const BenchData& data = BenchData::get();
    double held = 0;
    for (auto _ : state) {
        const std::size_t before = heapBytesInUse();
        std::vector<ProductRow> rows = selectAllProducts(data.catalogueDb());
        held = static_cast<double>(heapBytesInUse()) - static_cast<double>(before);
    }
    reportMemory(state, held, fileSize(data.catalogueDb()));
}

// --- Saving ----------------------------------------------------------------------

// One record changed, posted and the table saved: what follows every edit.
void saveAfterEdit(State& state, TStoreTable& table, const char* fieldName) {
    storage::Field& field = table.fieldByName(fieldName);
    double value = field.asFloat();
    for (auto _ : state) {
        table.edit();
        field.setFloat(value += 1);
        table.post();
        table.Save();
    }
    if (table.changeCount() == 0) state.SkipWithError("nothing was saved");
}

void engineSaveCatalogue(State& state) {
    const BenchData& data = BenchData::get();
    TStoreTable table;
    table.setTableName(data.copyOf(data.catalogueTable(), "product-save.d"));
    table.open();
    saveAfterEdit(state, table, "PRICEPRODUCT");
}

void sqliteSaveCatalogue(State& state) {
    const BenchData& data = BenchData::get();
    const std::string path = data.path("product-save.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        removeDatabase(path);
        state.ResumeTiming();
        sqlite::Database db(path, sqlite::Database::Mode::Create);
        db.useLargeCache();
        sqlite::createTable(db, "product", productColumns());
        sqlite::insertRows(db, "product", productColumns(), data.products());
    }
}

void engineSaveProtectedOrders(State& state) {
    const BenchData& data = BenchData::get();
    TStoreTable table;
    table.setTableName(data.copyOf(data.ordersTable(), "Orders-save.d"));
    table.setPassword(kOrdersPassword);
    table.open();
    if (table.cursor().password.empty()) state.SkipWithError("the orders table is not protected");
    saveAfterEdit(state, table, "AMOUNTORDER");
}

// SQLite keeps the change on disk by rewriting a page or two, not the file.
void sqliteUpdateOrderLine(State& state) {
    const BenchData& data = BenchData::get();
    const sqlite::Database db(data.copyOf(data.ordersDb(), "orders-update.sqlite"),
                              sqlite::Database::Mode::ReadWrite);
    sqlite::Statement update(db, "UPDATE orders SET AMOUNTORDER = ?1 WHERE IDD = ?2");
    double amount = 1;
    for (auto _ : state) {
        update.bind(1, Value{amount += 1});
        update.bind(2, Value{std::int64_t{1}});
        update.step();
        update.reset();
    }
}

void sqliteSaveOrders(State& state) {
    const BenchData& data = BenchData::get();
    const std::string path = data.path("orders-save.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        removeDatabase(path);
        state.ResumeTiming();
        sqlite::Database db(path, sqlite::Database::Mode::Create);
        sqlite::createTable(db, "orders", orderColumns());
        sqlite::insertRows(db, "orders", orderColumns(), data.orderLines());
    }
}

// --- Sorting by name ---------------------------------------------------------------

// The view sorted by name. A view remembers where each record falls in the
// last order it was sorted in, so that a later view in the same order is put
// in it without comparing: `again` times that; otherwise the direction
// changes between iterations, so that each sort compares every name.
void engineSortByName(State& state, bool again) {
    const BenchData& data = BenchData::get();
    TStoreTable table;
    table.setTableName(data.catalogueTable());
    table.open();
    table.setSortOptions(storage::vsoCaseInsensitive);
    bool descending = false;
    for (auto _ : state) {
        table.setIndexFieldNames("NAMEPRODUCT");
        state.PauseTiming();
        if (!table.isSorted()) state.SkipWithError("the view is not sorted");
        table.setIndexFieldNames("");
        if (!again) {
            descending = !descending;
            table.setSortOptions(storage::vsoCaseInsensitive | (descending ? storage::vsoDescendSort : 0U));
        }
        state.ResumeTiming();
    }
}

struct SqliteSortCase {
    const char* name;
    const char* sql;
    bool allColumns;  // copies whole rows; otherwise only the ids, as the engine's view holds references
};

constexpr const char* kWin1251NoCase = "WIN1251_NOCASE";

const SqliteSortCase kSqliteSortCases[] = {
    {"sqlite_binary_all_columns", "SELECT * FROM product ORDER BY NAMEPRODUCT", true},
    {"sqlite_nocase_all_columns", "SELECT * FROM product ORDER BY NAMEPRODUCT COLLATE NOCASE", true},
    {"sqlite_nocase_ids", "SELECT PRODUCTID FROM product ORDER BY NAMEPRODUCT COLLATE NOCASE", false},
    // The only case with the engine's order (NOCASE folds ASCII letters only).
    {"sqlite_win1251_nocase_ids", "SELECT PRODUCTID FROM product ORDER BY NAMEPRODUCT COLLATE WIN1251_NOCASE",
     false},
};

void sqliteSortByName(State& state, const SqliteSortCase& sortCase) {
    const BenchData& data = BenchData::get();
    sqlite::Database db(data.catalogueDb(), sqlite::Database::Mode::ReadOnly);
    db.useLargeCache();
    sqlite::addWin1251NoCase(db, kWin1251NoCase);
    sqlite::Statement select(db, sortCase.sql);
    for (auto _ : state) {
        if (sortCase.allColumns) {
            std::vector<ProductRow> rows;
            while (select.step()) rows.push_back(sqlite::readProduct(select.handle()));
            benchmark::DoNotOptimize(rows.data());
        } else {
            std::vector<std::int32_t> ids;
            while (select.step()) ids.push_back(sqlite3_column_int(select.handle(), 0));
            benchmark::DoNotOptimize(ids.data());
        }
        select.reset();
    }
}

// --- Finding a product by id ---------------------------------------------------------

constexpr std::size_t kLookupKeys = 4096;  // a power of two

void engineLocateById(State& state) {
    const BenchData& data = BenchData::get();
    TStoreTable table;
    table.setTableName(data.catalogueTable());
    table.open();
    table.setIndexFieldNames("PRODUCTID");
    std::vector<std::vector<storage::Value>> keys;
    for (std::int64_t id : data.lookupIds(kLookupKeys)) keys.push_back({storage::Value{id}});
    std::size_t next = 0;
    for (auto _ : state) {
        const bool found = table.Locate("PRODUCTID", keys[next++ & (kLookupKeys - 1)]);
        if (!found) state.SkipWithError("an existing id was not found");
    }
}

// Without an exclusive lock SQLite takes and drops a shared lock on the file
// and rereads its header for every statement; with it, a lookup stays in memory.
enum class Locking { Normal, Exclusive };

void sqliteLocateById(State& state, Locking locking) {
    const BenchData& data = BenchData::get();
    sqlite::Database db(data.catalogueDb(), sqlite::Database::Mode::ReadOnly);
    db.useLargeCache();
    if (locking == Locking::Exclusive) db.exec("PRAGMA locking_mode = EXCLUSIVE");
    sqlite::Statement select(db, "SELECT PRODUCTID FROM product WHERE PRODUCTID = ?1");
    const std::vector<std::int64_t> ids = data.lookupIds(kLookupKeys);
    std::size_t next = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(select.handle(), 1, ids[next++ & (kLookupKeys - 1)]);
        if (!select.step()) state.SkipWithError("an existing id was not found");
        benchmark::DoNotOptimize(sqlite3_column_int(select.handle(), 0));
        select.reset();
    }
}

// --- Registration, in the order of the report ----------------------------------------

}  // namespace

void registerBenchmarks() {
    using benchmark::RegisterBenchmark;
    const auto ms = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    ms(RegisterBenchmark("catalogue_load/engine_open_close", engineLoadCatalogue, Heap::Warm));
    ms(RegisterBenchmark("catalogue_load/sqlite_select_all", sqliteLoadCatalogue, Heap::Warm));
    ms(RegisterBenchmark("catalogue_memory/engine_open", engineCatalogueMemory)->Iterations(3));
    ms(RegisterBenchmark("catalogue_memory/sqlite_rows", sqliteCatalogueMemory)->Iterations(3));
    ms(RegisterBenchmark("catalogue_save/engine_save_after_edit", engineSaveCatalogue));
    ms(RegisterBenchmark("catalogue_save/sqlite_fresh_db", sqliteSaveCatalogue));
    ms(RegisterBenchmark("orders_save/engine_protected_save_after_edit", engineSaveProtectedOrders));
    ms(RegisterBenchmark("orders_save/sqlite_update_one_line", sqliteUpdateOrderLine));
    ms(RegisterBenchmark("orders_save/sqlite_fresh_db", sqliteSaveOrders));
    ms(RegisterBenchmark("sort_by_name/engine_case_insensitive", engineSortByName, false));
    ms(RegisterBenchmark("sort_by_name/engine_case_insensitive_same_order_again", engineSortByName, true));
    for (const SqliteSortCase& sortCase : kSqliteSortCases) {
        ms(RegisterBenchmark((std::string("sort_by_name/") + sortCase.name).c_str(), sqliteSortByName,
                             sortCase));
    }
    RegisterBenchmark("locate_by_id/engine_sorted_view", engineLocateById)->UseRealTime();
    RegisterBenchmark("locate_by_id/sqlite_primary_key", sqliteLocateById, Locking::Normal)->UseRealTime();
    RegisterBenchmark("locate_by_id/sqlite_primary_key_exclusive_lock", sqliteLocateById, Locking::Exclusive)
        ->UseRealTime();
    // Last: giving the heap back splits the huge pages the process holds and
    // slows the memory access of whatever runs after it.
    ms(RegisterBenchmark("catalogue_first_load/engine_open_close", engineLoadCatalogue, Heap::Cold));
    ms(RegisterBenchmark("catalogue_first_load/sqlite_select_all", sqliteLoadCatalogue, Heap::Cold));
}

}  // namespace torvix::bench
