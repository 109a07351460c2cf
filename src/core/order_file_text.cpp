/*
 * Turns tab-separated order text into checked records. records walks the lines with
 * forEachTextLine, skips a first line that spells the names from fields, and checks the third
 * column as a quantity before keeping the line. The first bad quantity ends the whole read by
 * throwing RefusedLine, so no partial result is returned. The returned columns are string_views
 * into the given text, which must outlive them.
 */
#include "core/order_file_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/win1251_codec.h"
#include "storage/value_text.h"
#include "storage/win1251_case.h"

namespace torvix::core::order_file_text {
namespace {

// The zero-based index of AMOUNTORDER among fields().
constexpr std::size_t kQuantityColumn = 2;
constexpr std::int32_t kLargestQuantity = std::numeric_limits<std::int32_t>::max();

bool isHeader(const TextColumns& columns) {
    const std::vector<storage::FieldDef> names = fields();
    // A header needs exactly as many columns as fields, each equal to its name without case; an
    // extra or missing column makes it a data line.
    return std::equal(columns.begin(), columns.end(), names.begin(), names.end(),
                      [](std::string_view column, const storage::FieldDef& field) {
                          return storage::win1251::equalNoCase(column, field.name);
                      });
}

bool isOrderableQuantity(std::string_view text) {
    const std::string_view digits = storage::trimBlanks(text);
    std::int64_t quantity = 0;
    // Parsed as 64-bit and then range-checked; from_chars takes no leading "+" and the end check
    // refuses trailing text, so "2,5" and "3x" fail, " 7 " passes after trimming, and "0" or "-1"
    // fail the range.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), quantity);
    return error == std::errc{} && end == digits.data() + digits.size() && quantity >= 1 &&
           quantity <= kLargestQuantity;
}

}  // namespace

std::vector<storage::FieldDef> fields() {
    return {{"N", storage::DataType::Integer, 0, true},
            {"PRODUCTID", storage::DataType::Integer, 0, true},
            {"AMOUNTORDER", storage::DataType::Integer, 0, true},
            {"TIP", storage::DataType::Integer, 0, true},
            {"KOMENT", storage::DataType::String, 0, true}};
}

RefusedLine::RefusedLine(int lineNumber, const QString& quantity)
    : std::runtime_error(
          QStringLiteral(
              "Строка %1: количество \"%2\" должно быть целым числом от 1 до %3. Файл заказа не создан.")
              .arg(lineNumber)
              .arg(quantity)
              .arg(kLargestQuantity)
              .toStdString()) {}

std::vector<TextColumns> records(std::string_view text) {
    std::vector<TextColumns> lines;
    forEachTextLine(text, [&](int lineNumber, const TextColumns& columns) {
        if (lineNumber == 1 && isHeader(columns)) return;
        // A line with fewer than three columns has an empty quantity and is refused.
        const std::string_view quantity = columns.size() > kQuantityColumn ? columns[kQuantityColumn] : "";
        if (!isOrderableQuantity(quantity)) throw RefusedLine(lineNumber, win1251::toQString(quantity));
        lines.push_back(columns);
    });
    return lines;
}

}  // namespace torvix::core::order_file_text
