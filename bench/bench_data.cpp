/*
 * Builds the shared benchmark inputs once per process: a fresh directory under the system
 * temporary path, the generated product and order rows, and the same rows written both as engine
 * table files and as SQLite databases. BenchData::get hands out a single function-local static, so
 * the first caller pays the preparation cost and the destructor removes the directory when the
 * program exits. Fixed seeds make the rows and lookupIds give the same values on every run.
 */
#include "bench_data.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "demo_random.h"
#include "engine_tables.h"
#include "sqlite_db.h"

namespace torvix::bench {
namespace {

// Each generator gets its own seed and its own DemoRandom, so changing how one table is generated
// does not shift the values of the others.
constexpr std::uint64_t kProductSeed = 0x70726F64756374ULL;
constexpr std::uint64_t kOrderSeed = 0x6F7264657273ULL;
constexpr std::uint64_t kLookupSeed = 0x6C6F6F6B7570ULL;

std::filesystem::path makeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvix-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so pattern then names the created directory;
    // on failure the exception reports the unreplaced pattern.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a directory from " + pattern);
    return pattern;
}

void writeSqlite(const std::string& path, const std::string& table, const std::vector<Column>& columns,
                 const std::vector<Row>& rows) {
    sqlite::Database db(path, sqlite::Database::Mode::Create);
    sqlite::createTable(db, table, columns);
    sqlite::insertRows(db, table, columns, rows);
}

}  // namespace

const BenchData& BenchData::get() {
    // A function-local static is built once, on the first call, and destroyed at exit, which is
    // when its directory is removed.
    static const BenchData data;
    return data;
}

BenchData::BenchData() : directory_(makeTemporaryDirectory()) {
    const auto started = std::chrono::steady_clock::now();
    std::fprintf(stderr, "Preparing tables in %s ...\n", directory_.c_str());
    products_ = makeProducts(kProductCount, kProductSeed);
    // Order lines are drawn from products_, so the products must be made first.
    orderLines_ = makeOrderLines(kOrderLineCount, products_, kOrderSeed);
    writeEngineTable(catalogueTable(), productColumns(), products_);
    writeEngineTable(ordersTable(), orderColumns(), orderLines_, kOrdersPassword);
    writeSqlite(catalogueDb(), "product", productColumns(), products_);
    writeSqlite(ordersDb(), "orders", orderColumns(), orderLines_);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "Prepared in %.1f s: %s %ju bytes, %s %ju bytes, %s %ju bytes\n", seconds,
                 "product.d", static_cast<std::uintmax_t>(std::filesystem::file_size(catalogueTable())),
                 "Orders.d", static_cast<std::uintmax_t>(std::filesystem::file_size(ordersTable())),
                 "product.sqlite", static_cast<std::uintmax_t>(std::filesystem::file_size(catalogueDb())));
}

BenchData::~BenchData() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of a destructor that runs
    // at exit.
    std::filesystem::remove_all(directory_, ignored);
}

std::string BenchData::copyOf(const std::string& source, const std::string& name) const {
    const std::string target = path(name);
    // The target is overwritten if it exists, so a benchmark can call copyOf again with the same
    // name.
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    return target;
}

std::vector<std::int64_t> BenchData::lookupIds(std::size_t count) const {
    // Each call starts a new DemoRandom on the same seed, so two calls with the same count return
    // the same ids.
    demo::DemoRandom random(kLookupSeed);
    std::vector<std::int64_t> ids;
    ids.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        ids.push_back(std::get<std::int64_t>(random.pick(products_)[kProductIdColumn]));
    }
    return ids;
}

}  // namespace torvix::bench
