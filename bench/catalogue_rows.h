#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/field_def.h"
#include "storage/value.h"

// The rows the benchmarks work on: the product catalogue and the order
// lines, generated from a fixed seed so every run sees the same tables.
namespace torvix::bench {

using storage::DataType;
using storage::Value;

struct Column {
    const char* name;
    DataType type;
    int size;  // length of a text column, 0 otherwise
};

// One value per column, in column order.
using Row = std::vector<Value>;

const std::vector<Column>& productColumns();
const std::vector<Column>& orderColumns();
std::vector<storage::FieldDef> fieldDefsOf(const std::vector<Column>& columns);

// Positions of the product columns the benchmarks touch.
inline constexpr std::size_t kProductIdColumn = 0;
inline constexpr std::size_t kProductNameColumn = 4;
inline constexpr std::size_t kProductPriceColumn = 5;
inline constexpr std::size_t kProductWeightColumn = 9;

// The demo's invented products with unique ascending ids (small gaps between
// them) stored in a shuffled order; names in Windows-1251 and mixed letter
// case, as price lists from many suppliers have them.
std::vector<Row> makeProducts(std::size_t count, std::uint64_t seed);
// Order lines for products of the catalogue.
std::vector<Row> makeOrderLines(std::size_t count, const std::vector<Row>& products, std::uint64_t seed);

// A product as a program keeps it in memory after reading it from SQLite.
struct ProductRow {
    std::int32_t productId = 0;
    std::string gost;
    std::int32_t countryId = 0;
    std::string groupId;
    std::string name;
    double price = 0;
    double memberPrice = 0;
    double lowPrice = 0;
    std::string have;
    double weight = 0;
    std::int32_t boxAmount = 0;
    std::int16_t canSplit = 0;
    std::string groupName;
    std::string countryName;
    std::int16_t delta = 0;
    std::string fits;
    std::int16_t outlet = 0;
};

}  // namespace torvix::bench
