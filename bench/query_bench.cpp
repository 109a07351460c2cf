// Times of the filter and SELECT languages on the work the ordering client
// repeats: rebuilding the catalogue view for a column filter (every
// keystroke), the current-order statement, the orders-list statement and
// parsing a statement; each beside SQLite doing the same work.
//
// Budgets: filtered rebuild <= 15 ms and faster than SQLite's LIKE; current
// order <= 120 ms with both loads; orders list <= 60 ms; parse <= 50 us.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_data.h"
#include "bench_main.h"
#include "core/win1251_codec.h"
#include "demo_random.h"
#include "engine_tables.h"
#include "sqlite_db.h"
#include "storage/query_params.h"
#include "storage/select_statement.h"
#include "storage/store_database.h"
#include "storage/store_mask.h"
#include "storage/store_query.h"
#include "storage/store_table.h"

namespace torvix::bench {
namespace {

using benchmark::State;
using storage::TStoreQuery;
using storage::TStoreTable;

constexpr std::int64_t kSupplier = 3;
constexpr std::int64_t kCustomer = 12;
constexpr std::size_t kCustomerCurrentLines = 2000;

// Whether the statements' files are held by open tables, as in the program,
// or read and decoded anew, as after another program wrote them.
enum class Tables { HeldOpen, ReadFromFiles };

const char* kCurrentOrder =
    "Select o.TIP AS N, o.PRODUCTID, o.AMOUNTORDER, o.TIP, o.KOMENT\r\n"
    "From :Prdct p, :Ordrs o\r\n"
    "Where o.PRODUCTID = p.PRODUCTID AND o.ID_ORD=0 AND o.SOST=0 AND o.ID_POST=:IdPost AND o.ID_POK=:IdPok";

const char* kOrdersList =
    "Select o.ID_ORD, MIN(o.DATA) AS DT, o.SOST, o.DATAOTPR, COUNT(o.IDD) AS KOLR, SUM(o.SUMMA) AS SUMZ, "
    "MAX(o.DATA) AS DT0, o.VID\r\nFrom Orders o\r\nWhere o.SOST > 0 AND o.ID_POST = :IdPost AND o.ID_POK = "
    ":IdPok\r\nGROUP BY o.ID_ORD, o.SOST, o.DATAOTPR, o.VID";

// The order lines of the generated data, with one customer owning a current
// order of 2,000 lines and a history of sent orders, as a busy customer has.
const std::string& customerOrdersTable() {
    static const std::string path = [] {
        const BenchData& data = BenchData::get();
        std::vector<Row> lines = data.orderLines();
        demo::DemoRandom random(77);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Row& line = lines[i];
            const bool current = i < kCustomerCurrentLines;
            const bool history = !current && i < 3 * kCustomerCurrentLines;
            if (!current && !history) continue;
            line[5] = Value{kSupplier};
            line[6] = Value{kCustomer};
            line[7] = Value{current ? std::int64_t{0} : static_cast<std::int64_t>(1000 + random.below(200))};
            line[8] = Value{current ? std::int64_t{0} : random.between(1, 5)};
        }
        const std::string table = data.path("CustomerOrders.d");
        writeEngineTable(table, orderColumns(), lines, kOrdersPassword);
        sqlite::Database db(data.path("customer_orders.sqlite"), sqlite::Database::Mode::Create);
        sqlite::createTable(db, "orders", orderColumns());
        sqlite::insertRows(db, "orders", orderColumns(), lines);
        return table;
    }();
    return path;
}

// --- A column filter on the catalogue ------------------------------------------

// SQLite's own LIKE knows the letter case of ASCII only, and reads Windows-1251
// bytes as broken UTF-8; LIKE_1251(pattern, text) matches as the engine does,
// so both sides find the same rows.
void like1251(sqlite3_context* context, int, sqlite3_value** args) {
    auto* mask = static_cast<storage::TStoreMask*>(sqlite3_get_auxdata(context, 0));
    if (mask == nullptr) {
        const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
        mask = new storage::TStoreMask(pattern == nullptr ? "" : pattern);
        sqlite3_set_auxdata(context, 0, mask, [](void* p) { delete static_cast<storage::TStoreMask*>(p); });
        mask = static_cast<storage::TStoreMask*>(sqlite3_get_auxdata(context, 0));
        if (mask == nullptr) {
            sqlite3_result_error(context, "LIKE_1251: out of memory", -1);
            return;
        }
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[1]));
    const int length = sqlite3_value_bytes(args[1]);
    sqlite3_result_int(
        context, text != nullptr && mask->matches(std::string_view(text, static_cast<std::size_t>(length))));
}

void engineFilteredRebuild(State& state) {
    const BenchData& data = BenchData::get();
    TStoreTable table;
    table.setTableName(data.catalogueTable());
    table.open();
    table.setFiltered(true);
    const std::string filter =
        core::win1251::fromQString(QStringLiteral("OUTLET=0 AND NAMEPRODUCT LIKE '*амортизатор*'"));
    for (auto _ : state) {
        table.setFilter(filter);  // parses and rebuilds the view, as a keystroke in a filter does
        benchmark::DoNotOptimize(table.recordCount());
    }
    state.counters["rows"] = table.recordCount();
}

void sqliteFilteredSelect(State& state) {
    const BenchData& data = BenchData::get();
    sqlite::Database db(data.catalogueDb(), sqlite::Database::Mode::ReadOnly);
    db.useLargeCache();
    db.exec("PRAGMA locking_mode = EXCLUSIVE");
    sqlite3_create_function(db.handle(), "LIKE_1251", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            like1251, nullptr, nullptr);
    sqlite::Statement select(
        db, core::win1251::fromQString(QStringLiteral("SELECT PRODUCTID FROM product WHERE OUTLET = 0 AND "
                                                      "LIKE_1251('*амортизатор*', NAMEPRODUCT)")));
    std::vector<std::int32_t> ids;
    for (auto _ : state) {
        ids.clear();
        while (select.step()) ids.push_back(sqlite3_column_int(select.handle(), 0));
        select.reset();
    }
    state.counters["rows"] = static_cast<double>(ids.size());
}

// The work of a price list's name filter drop-down the first time it opens
// on a catalogue: the general products' names, each once, sorted without
// case. (The program keeps the list for the catalogue's life; this is its
// counterpart of main_window_bench's FilterDropDownFirstOpen.)
void sqliteDistinctNames(State& state) {
    const BenchData& data = BenchData::get();
    sqlite::Database db(data.catalogueDb(), sqlite::Database::Mode::ReadOnly);
    db.useLargeCache();
    db.exec("PRAGMA locking_mode = EXCLUSIVE");
    sqlite::addWin1251NoCase(db, "WIN1251_NOCASE");
    sqlite::Statement select(db,
                             "SELECT DISTINCT TRIM(NAMEPRODUCT) AS N FROM product WHERE OUTLET = 0 "
                             "AND N <> '' ORDER BY N COLLATE WIN1251_NOCASE");
    std::vector<std::string> names;
    for (auto _ : state) {
        names.clear();
        while (select.step())
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select.handle(), 0)));
        select.reset();
    }
    state.counters["names"] = static_cast<double>(names.size());
}

// --- The current order -----------------------------------------------------------

// The tables the program holds open while it runs its statements: the
// catalogue and the order lines, as last read from or written to their files.
struct OpenTables {
    explicit OpenTables(Tables tables) {
        if (tables == Tables::ReadFromFiles) return;
        catalogue.setTableName(BenchData::get().catalogueTable());
        catalogue.open();
        orders.setTableName(customerOrdersTable());
        orders.setPassword(kOrdersPassword);
        orders.open();
    }
    TStoreTable catalogue;
    TStoreTable orders;
};

void engineCurrentOrder(State& state, Tables tables) {
    const BenchData& data = BenchData::get();
    const std::string orders = customerOrdersTable();
    const OpenTables held(tables);
    storage::TStoreDatabase database;
    database.setDatabasePath(data.path(""));
    TStoreQuery query;
    query.setDatabase(&database);
    query.setSQL(kCurrentOrder);
    query.paramByName("Prdct").setString("product.d");
    query.paramByName("Ordrs").setString("CustomerOrders.d");
    query.paramByName("IdPost").setInteger(kSupplier);
    query.paramByName("IdPok").setInteger(kCustomer);
    query.setPassword(kOrdersPassword);
    for (auto _ : state) {
        query.refresh();  // executes anew: from the open tables, or reading both files
        benchmark::DoNotOptimize(query.recordCount());
    }
    state.counters["rows"] = query.recordCount();
}

void sqliteCurrentOrder(State& state) {
    const BenchData& data = BenchData::get();
    customerOrdersTable();
    std::size_t rows = 0;
    for (auto _ : state) {
        sqlite::Database db(data.path("customer_orders.sqlite"), sqlite::Database::Mode::ReadOnly);
        db.exec("ATTACH DATABASE '" + data.catalogueDb() + "' AS catalogue");
        sqlite::Statement select(db,
                                 "SELECT o.TIP AS N, o.PRODUCTID, o.AMOUNTORDER, o.TIP, o.KOMENT "
                                 "FROM catalogue.product p, orders o WHERE o.PRODUCTID = p.PRODUCTID AND "
                                 "o.ID_ORD = 0 AND o.SOST = 0 AND o.ID_POST = ?1 AND o.ID_POK = ?2");
        sqlite3_bind_int64(select.handle(), 1, kSupplier);
        sqlite3_bind_int64(select.handle(), 2, kCustomer);
        rows = 0;
        while (select.step()) {
            benchmark::DoNotOptimize(sqlite3_column_text(select.handle(), 4));
            ++rows;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// --- The orders list -------------------------------------------------------------

void engineOrdersList(State& state, Tables tables) {
    const BenchData& data = BenchData::get();
    customerOrdersTable();
    const OpenTables held(tables);
    storage::TStoreDatabase database;
    database.setDatabasePath(data.path(""));
    TStoreQuery query;
    query.setDatabase(&database);
    std::string sql = kOrdersList;
    sql.replace(sql.find("From Orders"), 11, "From CustomerOrders");
    query.setSQL(sql);
    query.paramByName("IdPost").setInteger(kSupplier);
    query.paramByName("IdPok").setInteger(kCustomer);
    query.setPassword(kOrdersPassword);
    for (auto _ : state) {
        query.refresh();
        benchmark::DoNotOptimize(query.recordCount());
    }
    state.counters["orders"] = query.recordCount();
}

void sqliteOrdersList(State& state) {
    const BenchData& data = BenchData::get();
    customerOrdersTable();
    std::size_t rows = 0;
    for (auto _ : state) {
        sqlite::Database db(data.path("customer_orders.sqlite"), sqlite::Database::Mode::ReadOnly);
        sqlite::Statement select(
            db,
            "SELECT ID_ORD, MIN(DATA), SOST, DATAOTPR, COUNT(IDD), SUM(SUMMA), MAX(DATA), VID "
            "FROM orders WHERE SOST > 0 AND ID_POST = ?1 AND ID_POK = ?2 "
            "GROUP BY ID_ORD, SOST, DATAOTPR, VID");
        sqlite3_bind_int64(select.handle(), 1, kSupplier);
        sqlite3_bind_int64(select.handle(), 2, kCustomer);
        rows = 0;
        while (select.step()) ++rows;
    }
    state.counters["orders"] = static_cast<double>(rows);
}

// --- Parsing a statement ----------------------------------------------------------

void engineParseStatement(State& state) {
    for (auto _ : state) {
        const storage::ParsedParams parsed = storage::extractParams(kCurrentOrder);
        const std::string text =
            storage::substituteParams(parsed, {"\"product.d\"", "\"Orders.d\"", "3", "12"});
        const storage::SelectStatement statement =
            storage::parseSelect(storage::TStoreParser::tokenize(text));
        benchmark::DoNotOptimize(statement.conditions.size());
    }
}

void sqlitePrepareStatement(State& state) {
    const BenchData& data = BenchData::get();
    customerOrdersTable();
    sqlite::Database db(data.path("customer_orders.sqlite"), sqlite::Database::Mode::ReadOnly);
    db.exec("ATTACH DATABASE '" + data.catalogueDb() + "' AS catalogue");
    for (auto _ : state) {
        sqlite::Statement select(db,
                                 "SELECT o.TIP AS N, o.PRODUCTID, o.AMOUNTORDER, o.TIP, o.KOMENT "
                                 "FROM catalogue.product p, orders o WHERE o.PRODUCTID = p.PRODUCTID AND "
                                 "o.ID_ORD = 0 AND o.SOST = 0 AND o.ID_POST = ?1 AND o.ID_POK = ?2");
        benchmark::DoNotOptimize(select.handle());
    }
}

}  // namespace

void registerBenchmarks() {
    using benchmark::RegisterBenchmark;
    const auto ms = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    ms(RegisterBenchmark("filter_rebuild/engine_outlet_and_like", engineFilteredRebuild));
    ms(RegisterBenchmark("filter_rebuild/sqlite_outlet_and_like", sqliteFilteredSelect));
    ms(RegisterBenchmark("distinct_names/sqlite_general_names_sorted", sqliteDistinctNames));
    ms(RegisterBenchmark("current_order/engine_tables_open", engineCurrentOrder, Tables::HeldOpen));
    ms(RegisterBenchmark("current_order/engine_files_written_elsewhere", engineCurrentOrder,
                         Tables::ReadFromFiles));
    ms(RegisterBenchmark("current_order/sqlite_from_files", sqliteCurrentOrder));
    ms(RegisterBenchmark("orders_list/engine_tables_open", engineOrdersList, Tables::HeldOpen));
    ms(RegisterBenchmark("orders_list/engine_files_written_elsewhere", engineOrdersList,
                         Tables::ReadFromFiles));
    ms(RegisterBenchmark("orders_list/sqlite_grouping", sqliteOrdersList));
    RegisterBenchmark("parse_statement/engine_current_order", engineParseStatement)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    RegisterBenchmark("parse_statement/sqlite_prepare_current_order", sqlitePrepareStatement)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}

}  // namespace torvix::bench
