#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue_rows.h"

namespace torvix::bench {

inline constexpr std::size_t kProductCount = 100000;
inline constexpr std::size_t kOrderLineCount = 20000;
inline constexpr const char* kOrdersPassword = "wpkezmqtyrnxlb";

// The files every benchmark reads, made once per process in a fresh
// temporary directory (removed at exit): the catalogue and the protected
// order lines as table files, and the same rows in SQLite databases.
class BenchData {
public:
    // Built on first use; the building is not timed by any benchmark.
    static const BenchData& get();

    const std::vector<Row>& products() const { return products_; }
    const std::vector<Row>& orderLines() const { return orderLines_; }

    std::string catalogueTable() const { return path("product.d"); }
    std::string ordersTable() const { return path("Orders.d"); }
    std::string catalogueDb() const { return path("product.sqlite"); }
    std::string ordersDb() const { return path("orders.sqlite"); }

    // A path in the directory for a benchmark's own files.
    std::string path(const std::string& name) const { return (directory_ / name).string(); }
    // A copy of one of the files under another name; returns its path.
    std::string copyOf(const std::string& source, const std::string& name) const;

    // Ids of existing products in a pseudo-random order.
    std::vector<std::int64_t> lookupIds(std::size_t count) const;

    ~BenchData();
    BenchData(const BenchData&) = delete;
    BenchData& operator=(const BenchData&) = delete;

private:
    BenchData();

    std::filesystem::path directory_;
    std::vector<Row> products_;
    std::vector<Row> orderLines_;
};

}  // namespace torvix::bench
