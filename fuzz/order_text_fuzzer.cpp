// Feeds arbitrary bytes to the tab-separated texts the batch modes make
// tables of: an order text ("-k": every line checked, then the order file's
// records) and the catalogue's and comments' texts ("-txt": every line a
// record as it comes). The tables are kept in memory.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/order_file_text.h"
#include "core/tab_separated_text.h"
#include "core/table_schemas.h"
#include "storage/store_error.h"
#include "storage/store_table.h"
#include "storage/value_text.h"

namespace {

using torvix::core::TextColumns;
using torvix::storage::TStoreTable;

std::int64_t wholeNumber(std::string_view text) {
    const std::string_view digits = torvix::storage::trimBlanks(text);
    std::int64_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// An order text either is refused with a message or gives an order file
// whose every quantity is the whole number of its line.
void makeOrderFile(std::string_view text) {
    std::vector<TextColumns> records;
    try {
        records = torvix::core::order_file_text::records(text);
    } catch (const torvix::core::order_file_text::RefusedLine& refused) {
        if (refused.message().isEmpty()) __builtin_trap();
        return;
    }
    TStoreTable table;
    table.fieldDefs = torvix::core::order_file_text::fields();
    table.open();
    for (const TextColumns& columns : records) {
        torvix::core::appendTextRecord(table, columns);
        const std::int64_t quantity = table.fieldByName("AMOUNTORDER").asInteger();
        if (quantity < 1 || quantity != wholeNumber(columns[2])) __builtin_trap();
    }
    if (table.recordCount() != static_cast<int>(records.size())) __builtin_trap();
}

// Every line that is not empty is one record; its columns hold no tab and
// no line end.
void importText(std::string_view text, const std::vector<torvix::storage::FieldDef>& fields) {
    TStoreTable table;
    table.fieldDefs = fields;
    table.open();
    int lines = 0;
    int lastLine = 0;
    torvix::core::forEachTextLine(text, [&](int lineNumber, const TextColumns& columns) {
        if (lineNumber <= lastLine || columns.empty()) __builtin_trap();
        for (std::string_view column : columns)
            if (column.find_first_of("\t\n") != std::string_view::npos) __builtin_trap();
        lastLine = lineNumber;
        ++lines;
        torvix::core::appendTextRecord(table, columns);
    });
    if (table.recordCount() != lines) __builtin_trap();
}

// A StoreError is the engine refusing a value, which the batch modes report.
template <typename Step>
void runStep(const Step& step) {
    try {
        step();
    } catch (const torvix::storage::StoreError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    runStep([&] { makeOrderFile(text); });
    runStep([&] { importText(text, torvix::core::schemas::catalogue()); });
    runStep([&] { importText(text, torvix::core::schemas::comments()); });
    return 0;
}
