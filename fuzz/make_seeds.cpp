// Writes small seed corpora for the fuzz targets into a directory:
//
//   torvix-fuzz-seeds [tables] DIR   tables made through the engine, so the
//                                    image fuzzers start from well-formed images
//                                    of every field type, plain and protected
//   torvix-fuzz-seeds filters DIR    filter texts for filter_text_fuzzer
//   torvix-fuzz-seeds selects DIR    SELECT statements for select_text_fuzzer
//   torvix-fuzz-seeds changes|replies|order-texts|order-lists|ini-files DIR
//                                    the inputs of the program's readers
//                                    (program_seeds.h)
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz_password.h"
#include "program_seeds.h"
#include "seed_files.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace {

using namespace torvix::storage;

// Gives the table one field of each data type, with strings of three kinds: CODE at 6 characters,
// NAME at 60, and NOTE with no size. ID is AutoInc and addRecords never sets it, and PIC is never
// given a value either, so these seeds leave both to the engine.
void defineAllTypes(TStoreTable& table) {
    table.fieldDefs = {
        {"ID", DataType::AutoInc},     {"QTY", DataType::SmallInt},   {"NUM", DataType::Integer},
        {"BIG", DataType::LargeInt},   {"FLAG", DataType::Boolean},   {"PRICE", DataType::Float},
        {"SUM", DataType::Currency},   {"DAY", DataType::Date},       {"AT", DataType::Time},
        {"STAMP", DataType::DateTime}, {"CODE", DataType::String, 6}, {"NAME", DataType::String, 60},
        {"NOTE", DataType::String},    {"DATA", DataType::Blob},      {"MEMO", DataType::Memo},
        {"RICH", DataType::FmtMemo},   {"PIC", DataType::Graphic}};
}

// Appends `count` records whose values all depend on i, so no two records are alike. For example,
// i = 0 gives QTY -1, DAY "01.03.2024", AT "10:30:15" and STAMP "31.12.1999 23:59:00". Because the
// digit is pasted after a fixed "0" or "1", count must stay below 9 for DAY to keep a two-digit
// day.
void addRecords(TStoreTable& table, int count) {
    for (int i = 0; i < count; ++i) {
        table.append();
        // i - 1 makes the first record's SmallInt negative.
        table.fieldByName("QTY").setInteger(i - 1);
        table.fieldByName("NUM").setInteger(100000 * i);
        // The multiplier is past the 32-bit range, so from i = 1 on, BIG holds a true LargeInt
        // value.
        table.fieldByName("BIG").setInteger(-5000000000LL * i);
        table.fieldByName("FLAG").setBoolean(i % 2 == 0);
        table.fieldByName("PRICE").setFloat(12.5 * i);
        table.fieldByName("SUM").setFloat(0.01 * i);
        table.fieldByName("DAY").setString("0" + std::to_string(i + 1) + ".03.2024");
        table.fieldByName("AT").setString("1" + std::to_string(i) + ":30:15");
        table.fieldByName("STAMP").setString("31.12.1999 23:59:0" + std::to_string(i));
        table.fieldByName("CODE").setString("C-" + std::to_string(i));
        table.fieldByName("NAME").setString("\xD7\xE0\xE9 \"" + std::to_string(i) + "\"");
        // Record 1 leaves NOTE unset, so its value stays empty among filled ones.
        if (i != 1) table.fieldByName("NOTE").setString(std::string(i * 3, 'n'));
        table.fieldByName("DATA").setString(std::string("\x89PNG\0", 5));
        // Only the first record carries a memo, and its CR LF exercises a multi-line value.
        if (i == 0) table.fieldByName("MEMO").setString("line one\r\nline two");
        table.fieldByName("RICH").setString("{\\rtf1 x}");
        table.post();
    }
}

// The password is set before SaveToFile, so the image is written protected. An empty password
// leaves the table plain.
void save(TStoreTable& table, const std::filesystem::path& file, const std::string& password) {
    if (!password.empty()) table.setPassword(password);
    table.SaveToFile(file.string());
    torvix::fuzz::announce(file);
}

// Writes four images: every type with three records, the same protected with two, records-free
// with notes, and a one-field table with neither. Each table lives in its own block, so it is
// destroyed before the next one is built.
void writeTables(const std::filesystem::path& dir) {
    {
        TStoreTable table;
        defineAllTypes(table);
        table.open();
        addRecords(table, 3);
        table.setNotes("Price list, spring");
        save(table, dir / "all_types.d", "");
    }
    {
        TStoreTable table;
        defineAllTypes(table);
        table.open();
        addRecords(table, 2);
        table.setNotes("Protected notes");
        // The fuzz targets try kFuzzPassword on protected images, so this one gets deciphered
        // rather than only rejected.
        save(table, dir / "protected.d", torvix::fuzz::kFuzzPassword);
    }
    {
        TStoreTable table;
        table.fieldDefs = {{"ID", DataType::Integer}, {"NAME", DataType::String, 20}};
        table.open();
        table.setNotes("empty");
        save(table, dir / "notes_only.d", "");
    }
    {
        TStoreTable table;
        // The smallest layout: one one-character string field, no records and no notes.
        table.fieldDefs = {{"K", DataType::String, 1}};
        table.open();
        save(table, dir / "empty.d", "");
    }
}

// The conditions the program filters its catalogue and orders with, and a
// few on the fuzz table's other fields: every operator, constant kind and
// mask character.
constexpr std::string_view kFilters[] = {
    "OUTLET=0",
    "OUTLET = 1",
    "GROUPID Like '??????????1?*'",
    "NAMEPRODUCT LIKE '%abc%' AND OUTLET=1",
    "NAMEPRODUCT LIKE '*\xF4\xE8\xEB\xFC\xF2\xF0*'",
    "ID_POST = 7 AND ID_POK = 12",
    "ID_POST >= 7 AND ID_POK <> 13 AND OUTLET <= 0",
    "PRICE > 0,5 AND SUMMA < 1000 AND BIG = -5000000000",
    "FLAG = TRUE AND DAY > '01.03.2024'",
    "STAMP <= '31.12.1999 23:59:59' AND AT = '10:30:15'",
    "NOTE = NULL",
    "NAMEPRODUCT = NOTE",
    "ID_POST *= ID_POK",
    "\"NAMEPRODUCT\" = 'it''s'",
    "GROUPID LIKE '_0%0_' AND MEMO LIKE '%two'",
    "A=1 OR B=2",
};

// The program's statements: the current order joined with the catalogue,
// the orders archive, brand and group lists, product lookups.
constexpr std::string_view kSelects[] = {
    "Select o.TIP AS N, o.PRODUCTID, o.AMOUNTORDER, o.TIP, o.KOMENT From :Prdct p, :Ordrs o Where "
    "o.PRODUCTID = "
    "p.PRODUCTID AND o.ID_ORD=0 AND o.SOST=0 AND o.ID_POST=:IdPost AND o.ID_POK=:IdPok",
    "Select o.TIP AS N, o.PRODUCTID, o.AMOUNTORDER From :Prdct p, :Ordrs o Where o.PRODUCTID *= p.PRODUCTID "
    "AND "
    "o.ID_POST=:IdPost",
    "Select o.ID_ORD, MIN(o.DATA) AS DT, o.SOST, o.DATAOTPR, COUNT(o.IDD) AS KOLR, SUM(o.SUMMA) AS SUMZ, "
    "MAX(o.DATA) AS DT0, o.VID From Orders o Where o.SOST > 0 AND o.ID_POST = :IdPost AND o.ID_POK = :IdPok "
    "GROUP BY o.ID_ORD, o.SOST, o.DATAOTPR, o.VID",
    "Select  o.IDD, o.PRODUCTID, o.AMOUNTORDER, o.TIP, o.SUMMA, o.DATAOTPR, o.KOMENT, o.VID From Orders o "
    "Where "
    "o.ID_ORD = :IdOrd AND o.DATA >= :Dt AND o.DATA <= :Dt0 AND o.SOST = :Sst AND o.ID_POST = :IdPost",
    "select distinct p.SNAMEGROUP as TG from product p",
    "select p.GROUPID, p.SNAMEGROUP from product p group by p.GROUPID, p.SNAMEGROUP",
    "select p.GROUPID, p.SNAMEGROUP\r\nfrom :RefProductTableName p\r\ngroup by p.GROUPID, p.SNAMEGROUP",
    "select p.PRODUCTID, p.NAMEPRODUCT, p.PRICEPRODUCT, p.VEIGHT from :RefProductTableName p where PRODUCTID "
    "= "
    ":PRODUCTID",
    "Select PRODUCTID, NAMEPRODUCT, DELTAPRODUCT, PRICEPRODUCT, GROUPID, OUTLET From product",
    "select PRODUCTID from product where GROUPID Like '??????????1?*' AND NAMEPRODUCT <> :Name",
    "select o.TIP AS N, o.TIP, 'text' AS T, 7 AS S, * from Orders o",
    "select COUNT(o.IDD), AVG(o.AMOUNTORDER), MAX(o.SENT), o.PAID from Orders o group by o.PAID",
    "select 'a::b', \"q\" from \"product.d\" where NAMEPRODUCT = '' AND PRICEPRODUCT > -1",
};

}  // namespace

int main(int argc, char** argv) {
    using Writer = void (*)(const std::filesystem::path&);
    // Maps each command-line kind to the function that writes its seeds; the names must match the
    // usage text below.
    const std::pair<std::string_view, Writer> kinds[] = {
        {"tables", writeTables},
        {"filters",
         [](const std::filesystem::path& dir) { torvix::fuzz::writeTexts(dir, "filter-", kFilters); }},
        {"selects",
         [](const std::filesystem::path& dir) { torvix::fuzz::writeTexts(dir, "select-", kSelects); }},
        {"changes", torvix::fuzz::writeChangeFiles},
        {"replies", torvix::fuzz::writeServerReplies},
        {"order-texts", torvix::fuzz::writeOrderTexts},
        {"order-lists", torvix::fuzz::writeOrderLists},
        {"ini-files", torvix::fuzz::writeIniFiles},
    };
    // With three arguments the first one names the kind. With two arguments, a directory alone
    // writes tables.
    const std::string_view kind = argc == 3 ? argv[1] : "tables";
    const auto chosen = std::find_if(std::begin(kinds), std::end(kinds),
                                     [&](const auto& entry) { return entry.first == kind; });
    // With one argument the kind falls back to "tables" and is found, so the argc check is what
    // catches a missing DIR. An unknown kind fails the lookup instead.
    if ((argc != 2 && argc != 3) || chosen == std::end(kinds)) {
        std::fprintf(stderr,
                     "usage: torvix-fuzz-seeds "
                     "[tables|filters|selects|changes|replies|order-texts|order-lists|ini-files] DIR\n");
        // A usage error exits with 2, apart from the 1 given when writing fails.
        return 2;
    }
    // The directory is always the last argument, whichever form was used.
    const std::filesystem::path dir = argv[argc - 1];
    try {
        // Creates missing parent directories too, and an existing directory is accepted.
        std::filesystem::create_directories(dir);
        chosen->second(dir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
