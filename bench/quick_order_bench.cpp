// Quick ordering on the 100,000-product catalogue, each beside SQLite doing
// the same work on the same rows: the article index built, a keystroke of
// the article search, a pasted list of 500 lines previewed (read, every
// line looked up by code or by article, the products read and priced), and
// those lines added in one save to an Orders.d of 20,000 lines.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <unordered_map>

#include "bench_data.h"
#include "bench_main.h"
#include "core/ports.h"
#include "orders/quick_order/article_index.h"
#include "orders/quick_order/article_key.h"
#include "orders/quick_order/order_list_text.h"
#include "orders/quick_order/quick_order.h"
#include "sqlite_db.h"
#include "storage/store_table.h"

namespace torvix::bench {
namespace {

constexpr std::size_t kListLines = 500;
// What a keystroke searches for: a text and the same text one character longer.
const char* const kTyped[] = {"12", "12-3"};

const std::string& articleOf(const Row& product) {
    return std::get<std::string>(product[1]);
}

// 500 lines as a spreadsheet copies them: every second one by code, the
// others by article written without its dashes and in lower case.
QString pastedList() {
    const BenchData& data = BenchData::get();
    std::unordered_map<std::int64_t, const Row*> byId;
    for (const Row& product : data.products())
        byId.emplace(std::get<std::int64_t>(product[kProductIdColumn]), &product);
    QStringList lines = {QStringLiteral("Артикул\tНаименование\tКол-во")};
    int i = 0;
    for (const std::int64_t id : data.lookupIds(kListLines)) {
        const QString key =
            i % 2 ? QString::number(id)
                  : QString::fromLatin1(articleOf(*byId.at(id))).remove(QLatin1Char('-')).toLower();
        lines << QStringLiteral("%1\tтовар\t%2").arg(key).arg(++i % 7 + 1);
    }
    return lines.join(QStringLiteral("\r\n"));
}

void openCatalogue(storage::TStoreTable& catalogue) {
    catalogue.setTableName(BenchData::get().catalogueTable());
    catalogue.readOnly = true;
    catalogue.open();
}

// The benchmark's copy of the SQLite catalogue with the article key as a
// column of its own and an index on it: what SQLite needs for the same lookups.
std::string sqliteCatalogueWithKeys() {
    static const std::string path = [] {
        const BenchData& data = BenchData::get();
        const std::string copy = data.copyOf(data.catalogueDb(), "product_keys.sqlite");
        sqlite::Database db(copy, sqlite::Database::Mode::ReadWrite);
        sqlite3_create_function(
            db.handle(), "artkey", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
            [](sqlite3_context* context, int, sqlite3_value** values) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
                const std::string key = orders::articleKey(std::string_view(text ? text : ""));
                sqlite3_result_text(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            },
            nullptr, nullptr);
        db.exec("ALTER TABLE product ADD COLUMN ARTKEY TEXT");
        db.exec("UPDATE product SET ARTKEY = artkey(GOSTPRODUCT)");
        db.exec("CREATE INDEX product_artkey ON product(ARTKEY)");
        return copy;
    }();
    return path;
}

void ArticleIndexBuild(benchmark::State& state) {
    storage::TStoreTable catalogue;
    openCatalogue(catalogue);
    for (auto _ : state) benchmark::DoNotOptimize(orders::ArticleIndex(catalogue).size());
}

void ArticleSearch(benchmark::State& state) {
    storage::TStoreTable catalogue;
    openCatalogue(catalogue);
    const orders::ArticleIndex index(catalogue);
    std::size_t found = 0;
    int next = 0;
    for (auto _ : state) found = index.containing(QString::fromLatin1(kTyped[next++ % 2])).size();
    state.counters["found"] = static_cast<double>(found);
}

void SqliteArticleSearch(benchmark::State& state) {
    sqlite::Database db(sqliteCatalogueWithKeys(), sqlite::Database::Mode::ReadOnly);
    db.useLargeCache();
    sqlite::Statement select(db,
                             "SELECT PRODUCTID, OUTLET FROM product WHERE instr(ARTKEY, ?1) > 0 OR "
                             "instr(CAST(PRODUCTID AS TEXT), ?1) > 0");
    std::size_t found = 0;
    int next = 0;
    for (auto _ : state) {
        select.reset();
        select.bind(1, Value{orders::articleKey(std::string_view(kTyped[next++ % 2]))});
        found = 0;
        while (select.step()) ++found;
    }
    state.counters["found"] = static_cast<double>(found);
}

void PreviewPastedList(benchmark::State& state) {
    storage::TStoreTable catalogue;
    openCatalogue(catalogue);
    const orders::ArticleIndex index(catalogue);
    const QString text = pastedList();
    int ready = 0;
    for (auto _ : state) {
        const orders::QuickOrder order(orders::readOrderList(text), index, catalogue, 2, 0);
        ready = order.readyCount();
    }
    state.counters["ready"] = ready;
}

void SqlitePreviewPastedList(benchmark::State& state) {
    sqlite::Database db(sqliteCatalogueWithKeys(), sqlite::Database::Mode::ReadOnly);
    db.useLargeCache();
    // Every product column, as readProduct reads them.
    const char* const columns = "SELECT * FROM product WHERE ";
    sqlite::Statement byCode(db, std::string(columns) + "PRODUCTID = ?1");
    sqlite::Statement byArticle(db, std::string(columns) + "ARTKEY = ?1");
    const QString text = pastedList();
    int ready = 0;
    for (auto _ : state) {
        ready = 0;
        double total = 0;
        for (const orders::ListedLine& line : orders::readOrderList(text)) {
            bool number = false;
            const qlonglong code = line.key.toLongLong(&number);
            sqlite::Statement& lookup = number ? byCode : byArticle;
            lookup.reset();
            lookup.bind(1, number ? Value{std::int64_t{code}} : Value{orders::articleKey(line.key)});
            int found = 0;
            while (lookup.step()) {
                ++found;
                const ProductRow product = sqlite::readProduct(lookup.handle());
                total += product.price * static_cast<double>(line.quantity);
            }
            ready += found == 1;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["ready"] = ready;
}

void AddPastedList(benchmark::State& state) {
    const BenchData& data = BenchData::get();
    storage::TStoreTable catalogue;
    openCatalogue(catalogue);
    const orders::ArticleIndex index(catalogue);
    const orders::QuickOrder order(orders::readOrderList(pastedList()), index, catalogue, 2, 0);
    const core::SystemClock clock;
    core::CustomerContext customer;
    customer.idPost = 1;
    customer.idPok = 5;
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        storage::TStoreTable orders;
        orders.setTableName(data.copyOf(data.ordersTable(), "Orders_quick.d"));
        orders.setPassword(kOrdersPassword);
        orders.open();
        state.ResumeTiming();
        added = order.addTo(orders, customer, clock).lines;
    }
    state.counters["lines_added"] = added;
}

void SqliteAddPastedList(benchmark::State& state) {
    const BenchData& data = BenchData::get();
    // 500 lines like the ones there, numbered after them.
    std::vector<Row> added(data.orderLines().begin(), data.orderLines().begin() + kListLines);
    for (std::size_t i = 0; i < added.size(); ++i)
        added[i][0] = Value{static_cast<std::int64_t>(kOrderLineCount + 1 + i)};
    for (auto _ : state) {
        state.PauseTiming();
        const std::string copy = data.copyOf(data.ordersDb(), "orders_quick.sqlite");
        sqlite::Database db(copy, sqlite::Database::Mode::ReadWrite);
        state.ResumeTiming();
        sqlite::insertRows(db, "orders", orderColumns(), added);
    }
}

}  // namespace

void registerBenchmarks() {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("quick_order/article_index_build_100000", ArticleIndexBuild)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("quick_order/article_search_keystroke", ArticleSearch)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("quick_order/sqlite_article_search_keystroke", SqliteArticleSearch)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("quick_order/preview_500_lines", PreviewPastedList)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("quick_order/sqlite_preview_500_lines", SqlitePreviewPastedList)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("quick_order/add_500_lines_to_20000", AddPastedList)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RegisterBenchmark("quick_order/sqlite_add_500_lines_to_20000", SqliteAddPastedList)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace torvix::bench
