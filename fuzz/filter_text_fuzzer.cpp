// Filter texts from arbitrary bytes: compiled and applied to a small table
// made once in memory (fields of every kind a condition can name, a few
// records with empty values among them), with and without letter case; the
// same bytes as a LIKE mask, matched against fixed texts and against
// themselves, each answer checked with a plain matcher written here. A StoreError is the engine refusing the
// text; anything else that goes wrong is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/record_filter.h"
#include "storage/store_error.h"
#include "storage/store_mask.h"
#include "storage/store_table.h"
#include "storage/win1251_case.h"

namespace {

using namespace torvix::storage;

// The field names of the program's catalogue and orders filters, and one
// field of each other type. Made before the first input and destroyed at
// exit, so the leak checker sees its record values released.
TStoreTable& sampleTable() {
    static TStoreTable table;
    static const bool filled = [](TStoreTable* t) {
        t->fieldDefs = {{"PRODUCTID", DataType::AutoInc},  {"NAMEPRODUCT", DataType::String, 60},
                        {"GROUPID", DataType::String, 13}, {"OUTLET", DataType::SmallInt},
                        {"ID_POST", DataType::Integer},    {"ID_POK", DataType::Integer},
                        {"BIG", DataType::LargeInt},       {"FLAG", DataType::Boolean},
                        {"PRICE", DataType::Float},        {"SUMMA", DataType::Currency},
                        {"DAY", DataType::Date},           {"AT", DataType::Time},
                        {"STAMP", DataType::DateTime},     {"NOTE", DataType::String},
                        {"DATA", DataType::Blob},          {"MEMO", DataType::Memo}};
        t->open();
        const struct {
            const char* name;
            const char* group;
            int outlet, post, pok;
            std::int64_t big;
            bool flag;
            double price;
            const char* day;
            const char* stamp;
        } rows[] = {
            {"\xD4\xE8\xEB\xFC\xF2\xF0 oil", "0000001234101", 0, 7, 12, -5000000000LL, true, 120.5,
             "05.03.2024", "31.12.1999 23:59:59"},
            {"abc brake pads", "0000000000", 1, 7, 13, 0, false, 0.01, "29.02.2000", "01.01.0001 00:00:00"},
            {"ABC", "00000000001", 0, 8, 12, 9000000000000000000LL, true, -3, "31.12.9999",
             "15.06.2024 12:00:00"},
        };
        for (const auto& r : rows) {
            t->append();
            t->fieldByName("NAMEPRODUCT").setString(r.name);
            t->fieldByName("GROUPID").setString(r.group);
            t->fieldByName("OUTLET").setInteger(r.outlet);
            t->fieldByName("ID_POST").setInteger(r.post);
            t->fieldByName("ID_POK").setInteger(r.pok);
            t->fieldByName("BIG").setInteger(r.big);
            t->fieldByName("FLAG").setBoolean(r.flag);
            t->fieldByName("PRICE").setFloat(r.price);
            t->fieldByName("SUMMA").setFloat(r.price);
            t->fieldByName("DAY").setString(r.day);
            t->fieldByName("AT").setString("10:30:15");
            t->fieldByName("STAMP").setString(r.stamp);
            t->fieldByName("NOTE").setString(std::string(r.name) + " note");
            t->fieldByName("DATA").setString(std::string("\x89PNG\0", 5));
            t->fieldByName("MEMO").setString("line one\r\nline two");
            t->post();
        }
        t->append();  // every value empty
        t->post();
        return true;
    }(&table);
    (void)filled;
    return table;
}

// `%` and `*` any run, `?` and `_` any one character, anything else itself
// without letter case: the whole text must match. Quadratic, obviously right.
bool plainMatch(std::string_view pattern, std::string_view text) {
    std::vector<char> row(text.size() + 1, 0), next(text.size() + 1, 0);
    row[0] = 1;  // the empty pattern matches the empty text
    for (const char p : pattern) {
        const auto pc = static_cast<unsigned char>(p);
        std::fill(next.begin(), next.end(), 0);
        if (pc == '%' || pc == '*') {
            char any = 0;
            for (std::size_t j = 0; j <= text.size(); ++j) {
                any = static_cast<char>(any | row[j]);
                next[j] = any;
            }
        } else {
            for (std::size_t j = 1; j <= text.size(); ++j) {
                const auto tc = static_cast<unsigned char>(text[j - 1]);
                const bool same = pc == '?' || pc == '_' || win1251::toUpper(pc) == win1251::toUpper(tc);
                next[j] = static_cast<char>(row[j - 1] && same);
            }
        }
        row.swap(next);
    }
    return row[text.size()] != 0;
}

void checkMask(std::string_view pattern) {
    static const std::string kTexts[] = {
        "",
        "a",
        "abc",
        "ABC brake pads",
        "0000001234101",
        "\xD4\xE8\xEB\xFC\xF2\xF0 \xE4\xEB\xFF \xEC\xE0\xF1\xEB\xE0",  // Windows-1251 Cyrillic
        std::string("x\0y%*?_", 7),
        std::string(64, 'a') + "b",
    };
    try {
        const TStoreMask mask(pattern);
        // The plain matcher is quadratic; long patterns are only matched.
        if (pattern.size() > 1024) {
            for (const std::string& text : kTexts) (void)mask.matches(text);
            return;
        }
        for (const std::string& text : kTexts) {
            if (mask.matches(text) != plainMatch(pattern, text)) __builtin_trap();
        }
        if (mask.matches(pattern) != plainMatch(pattern, pattern)) __builtin_trap();
    } catch (const StoreError&) {
        // Too many runs: a refused mask.
    }
}

void applyFilter(const std::string& text) {
    TStoreTable& table = sampleTable();
    const int all = table.recordCount();
    try {
        table.setFilterCaseInsensitive(false);
        table.setFilter(text);
        table.setFiltered(true);
        const int sensitive = table.recordCount();
        if (sensitive < 0 || sensitive > all) __builtin_trap();
        (void)table.exportText('\t');
        table.setFilterCaseInsensitive(true);
        if (table.recordCount() > all) __builtin_trap();
        (void)table.exportText(';');
    } catch (const StoreError&) {
    }
    // Back to the whole table for the next input; an empty text always compiles.
    table.setFiltered(false);
    table.setFilterCaseInsensitive(false);
    table.setFilter("");
    if (table.recordCount() != all) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sampleTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)compileFilter(text, false);
    } catch (const StoreError&) {
    }
    applyFilter(text);
    checkMask(text);
    return 0;
}
