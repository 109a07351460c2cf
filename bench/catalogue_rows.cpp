/*
 * Generates the benchmark rows deterministically from a seed. Products come from the demo
 * ProductFactory over invented brands, are converted to Windows-1251 Values and are then shuffled.
 * Order lines pick random products and derive their quantities, prices, sums and weights from
 * them. The column lists are function-local statics returned by reference, and fieldDefsOf turns
 * either list into engine field definitions. The positions in each Row must match its column list,
 * because rowOf and makeOrderLines build values in that order and the kProduct*Column constants
 * index into it.
 */
#include "catalogue_rows.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/win1251_codec.h"
#include "demo_random.h"
#include "product_factory.h"

namespace torvix::bench {
namespace {

using demo::DemoRandom;

constexpr int kBrandCount = 300;
constexpr int kFirstBrandId = 101;
// The time the products' arrival stamps are placed around: 14 November 2023.
constexpr std::int32_t kCatalogueTime = 1700000000;

// The texts are in UTF-8 here and are converted to Windows-1251 only when an order line uses one.
const std::vector<const char*>& comments() {
    static const std::vector<const char*> list = {
        "срочно",
        "перезвонить клиенту",
        "самовывоз",
        "доставка до 12:00",
        "резерв на складе",
        "Оплата по счёту № 118",
        "замена аналогом допускается",
    };
    return list;
}

// Rounds half away from zero at the given place: rounded(0.125, 2) computes round(12.5) / 100 =
// 0.13.
double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

std::string text(const QString& text) {
    // Goes through QString to the single-byte code page that the table files hold.
    return core::win1251::fromQString(text);
}

std::string text(const char* utf8) {
    return text(QString::fromUtf8(utf8));
}

// Price lists come from many suppliers: some in capitals, some in small letters.
QString supplierCase(DemoRandom& random, const QString& name) {
    // A roll under 15 gives capitals, 15 to 29 gives small letters, and any other roll keeps the
    // factory's case.
    const int roll = random.below(100);
    if (roll < 15) return name.toUpper();
    if (roll < 30) return name.toLower();
    return name;
}

Value kopecksValue(std::int64_t kopecks) {
    // Amounts are integers in kopecks, and the price columns hold the float value: 12345 becomes
    // 123.45.
    return Value{static_cast<double>(kopecks) / 100.0};
}

Row rowOf(const demo::Product& product) {
    // There are seventeen values, in productColumns order, and the weight is divided by 1000, so
    // 250 becomes 0.25. If one list changes without the other, every later column is misaligned.
    return Row{
        Value{std::int64_t{product.id}},
        Value{text(product.article)},
        Value{std::int64_t{product.brandId}},
        Value{text(product.groupId())},
        Value{text(product.name)},
        kopecksValue(product.price),
        kopecksValue(product.special),
        kopecksValue(product.large),
        Value{text(product.availability)},
        Value{product.grams / 1000.0},
        Value{std::int64_t{product.packSize}},
        Value{std::int64_t{product.wholePacks}},
        Value{text(product.group)},
        Value{text(product.brand)},
        Value{std::int64_t{product.marks}},
        Value{text(product.applicability)},
        Value{std::int64_t{product.outlet()}},
    };
}

}  // namespace

const std::vector<Column>& productColumns() {
    // Name, type and text length per column, in the order of Row positions; fieldDefsOf passes
    // them to the engine as they are.
    static const std::vector<Column> columns = {
        {"PRODUCTID", DataType::Integer, 0},      {"GOSTPRODUCT", DataType::String, 20},
        {"COUNTRYID", DataType::Integer, 0},      {"GROUPID", DataType::String, 63},
        {"NAMEPRODUCT", DataType::String, 150},   {"PRICEPRODUCT", DataType::Float, 0},
        {"MPRICEPRODUCT", DataType::Float, 0},    {"LPRICEPRODUCT", DataType::Float, 0},
        {"HAVEPRODUCT", DataType::String, 5},     {"VEIGHT", DataType::Float, 0},
        {"BAMOUNTPRODUCT", DataType::Integer, 0}, {"CANSPLITPRODUCT", DataType::SmallInt, 0},
        {"SNAMEGROUP", DataType::String, 25},     {"SNAMECOUNTRY", DataType::String, 40},
        {"DELTAPRODUCT", DataType::SmallInt, 0},  {"PRIMENYAEMOST", DataType::String, 30},
        {"OUTLET", DataType::SmallInt, 0},
    };
    return columns;
}

const std::vector<Column>& orderColumns() {
    static const std::vector<Column> columns = {
        {"IDD", DataType::Integer, 0},
        {"PRODUCTID", DataType::Integer, 0},
        {"NAMEPRODUCT", DataType::String, 100},
        {"AMOUNTORDER", DataType::Float, 0},
        {"TIP", DataType::Integer, 0},
        {"ID_POST", DataType::Integer, 0},
        {"ID_POK", DataType::Integer, 0},
        {"ID_ORD", DataType::Integer, 0},
        {"SOST", DataType::Integer, 0},
        {"DATA", DataType::Integer, 0},
        {"CENA", DataType::Float, 0},
        {"SUMMA", DataType::Currency, 0},
        {"DATAOTPR", DataType::Integer, 0},
        {"VES", DataType::Float, 0},
        {"KOL", DataType::Float, 0},
        {"KOMENT", DataType::String, 200},
        {"VID", DataType::SmallInt, 0},
    };
    return columns;
}

std::vector<storage::FieldDef> fieldDefsOf(const std::vector<Column>& columns) {
    std::vector<storage::FieldDef> defs;
    for (const Column& c : columns) defs.push_back(storage::FieldDef{c.name, c.type, c.size});
    return defs;
}

std::vector<Row> makeProducts(std::size_t count, std::uint64_t seed) {
    DemoRandom random(seed);
    const demo::ProductFactory factory(demo::inventBrands(random, kBrandCount, kFirstBrandId),
                                       kCatalogueTime);
    std::vector<Row> rows;
    rows.reserve(count);
    int id = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Ids grow by a step drawn between 1 and 3, so they stay unique and ascending before the
        // shuffle: steps 2, 1, 2 give ids 2, 3, 5.
        id += random.between(1, 3);
        demo::Product product = factory.make(random, id);
        product.name = supplierCase(random, product.name);
        if (random.chance(700)) product.photoSize = random.between(4000, 2500000);
        rows.push_back(rowOf(product));
    }
    // A Fisher–Yates shuffle from the back: position i-1 swaps with a position below i that
    // random.below picks, so the stored order no longer follows the ids.
    for (std::size_t i = rows.size(); i > 1; --i) {
        std::swap(rows[i - 1], rows[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
    }
    return rows;
}

std::vector<Row> makeOrderLines(std::size_t count, const std::vector<Row>& products, std::uint64_t seed) {
    DemoRandom random(seed);
    std::vector<Row> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Row& product = random.pick(products);
        std::string name = std::get<std::string>(product[kProductNameColumn]);
        // Names longer than 100 bytes are cut to fit the 100-character NAMEPRODUCT column of
        // orderColumns.
        name.resize(std::min<std::size_t>(name.size(), 100));
        const double amount = static_cast<double>(random.between(1, 20));
        const double price = std::get<double>(product[kProductPriceColumn]);
        const std::int64_t day = 45200 + static_cast<std::int64_t>(i / 60);
        rows.push_back(Row{
            Value{static_cast<std::int64_t>(i + 1)},
            product[kProductIdColumn],
            Value{std::move(name)},
            Value{amount},
            Value{std::int64_t{random.between(0, 2)}},
            Value{std::int64_t{random.between(1, 5)}},
            Value{std::int64_t{random.between(1, 300)}},
            Value{static_cast<std::int64_t>(1 + i / 8)},
            Value{std::int64_t{random.between(0, 3)}},
            Value{day},
            Value{price},
            Value{rounded(price * amount, 2)},
            Value{random.chance(500) ? day + random.between(0, 3) : std::int64_t{0}},
            Value{rounded(std::get<double>(product[kProductWeightColumn]) * amount, 3)},
            Value{amount},
            Value{random.chance(250) ? text(random.pick(comments())) : std::string()},
            Value{std::int64_t{random.between(0, 1)}},
        });
    }
    return rows;
}

}  // namespace torvix::bench
