// SELECT statements from arbitrary bytes, run on a catalogue (product.d) and
// an orders table (Orders.d) written once through the engine into a fresh
// directory. Each statement runs twice: first every parameter bound as text
// (the table names, then numbers), then integers and texts by turns. The
// result is read whole through the text export. A StoreError is the engine
// refusing the statement; anything else that goes wrong is a finding.
//
// Statements that name a file outside the directory (a '/' in a table name)
// or join more than three sources (a cross join of many tables is slow by
// nature, not by fault) are left out.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/query_params.h"
#include "storage/select_statement.h"
#include "storage/store_database.h"
#include "storage/store_error.h"
#include "storage/store_parser.h"
#include "storage/store_query.h"
#include "storage/store_table.h"

namespace {

using namespace torvix::storage;

std::filesystem::path& tableDirectory() {
    static std::filesystem::path dir;
    return dir;
}

void removeTables() {
    std::error_code ignored;
    std::filesystem::remove_all(tableDirectory(), ignored);
}

void writeCatalogue(const std::filesystem::path& file) {
    TStoreTable table;
    table.fieldDefs = {{"PRODUCTID", DataType::Integer},  {"NAMEPRODUCT", DataType::String, 150},
                       {"GROUPID", DataType::String, 63}, {"SNAMEGROUP", DataType::String, 25},
                       {"PRICEPRODUCT", DataType::Float}, {"DELTAPRODUCT", DataType::SmallInt},
                       {"OUTLET", DataType::SmallInt},    {"VEIGHT", DataType::Float}};
    table.open();
    const struct {
        int id;
        const char* name;
        const char* group;
        const char* brand;
        double price;
        int outlet;
    } products[] = {{1, "\xD4\xE8\xEB\xFC\xF2\xF0 oil", "0000001234101", "MANN", 120.5, 0},
                    {2, "brake pads", "0000000000", "mann", 900, 0},
                    {3, "", "0000000000", "KYB", 2300, 1},
                    {4, "lamp H4", "", "KYB", 75, 0}};
    for (const auto& p : products) {
        table.append();
        table.SetFields("PRODUCTID;NAMEPRODUCT;GROUPID;SNAMEGROUP;PRICEPRODUCT;OUTLET",
                        {Value{std::int64_t{p.id}}, Value{std::string(p.name)}, Value{std::string(p.group)},
                         Value{std::string(p.brand)}, Value{p.price}, Value{std::int64_t{p.outlet}}});
        table.post();
    }
    table.SaveToFile(file.string());
}

void writeOrders(const std::filesystem::path& file) {
    TStoreTable table;
    table.fieldDefs = {
        {"IDD", DataType::AutoInc},    {"PRODUCTID", DataType::Integer},  {"AMOUNTORDER", DataType::Float},
        {"TIP", DataType::Integer},    {"ID_POST", DataType::Integer},    {"ID_POK", DataType::Integer},
        {"ID_ORD", DataType::Integer}, {"SOST", DataType::Integer},       {"DATA", DataType::Integer},
        {"SUMMA", DataType::Currency}, {"DATAOTPR", DataType::Date},      {"SENT", DataType::DateTime},
        {"PAID", DataType::Boolean},   {"KOMENT", DataType::String, 200}, {"VID", DataType::SmallInt},
        {"MEMO", DataType::Memo}};
    table.open();
    const struct {
        int productId;
        double amount;
        int tip, idPok, idOrd, sost, data;
        double summa;
        const char* koment;
    } lines[] = {{1, 2, 0, 12, 0, 0, 1000, 241, "first"},     {3, 1, 1, 12, 0, 0, 1001, 2300, "it's \"2\""},
                 {99, 5, 0, 12, 0, 0, 1002, 0, ""},           {2, 1, 0, 13, 0, 0, 1003, 900, ""},
                 {1, 1, 0, 12, 501, 1, 2000, 120.5, ""},      {4, 4, 0, 12, 501, 1, 1990, 300, "KYB"},
                 {2, 1, 0, 12, 502, 3, 3000, 900, "lamp H4"}, {4, 1, 0, 12, 0, 5, 2500, 75, "draft"}};
    bool first = true;
    for (const auto& l : lines) {
        table.append();
        table.SetFields("PRODUCTID;AMOUNTORDER;TIP;ID_POST;ID_POK;ID_ORD;SOST;DATA;SUMMA;KOMENT;VID",
                        {Value{std::int64_t{l.productId}}, Value{l.amount}, Value{std::int64_t{l.tip}},
                         Value{std::int64_t{7}}, Value{std::int64_t{l.idPok}}, Value{std::int64_t{l.idOrd}},
                         Value{std::int64_t{l.sost}}, Value{std::int64_t{l.data}}, Value{l.summa},
                         Value{std::string(l.koment)}, Value{std::int64_t{l.sost == 1 ? 1 : 0}}});
        if (l.sost == 1) {
            table.fieldByName("DATAOTPR").setString("05.03.2024");
            table.fieldByName("SENT").setString("05.03.2024 10:30:00");
            table.fieldByName("PAID").setBoolean(true);
        }
        if (first) table.fieldByName("MEMO").setString("note\r\n");
        first = false;
        table.post();
    }
    table.SaveToFile(file.string());
}

TStoreDatabase& database() {
    static TStoreDatabase* db = [] {
        char pattern[] = "/tmp/torvix-select-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        tableDirectory() = pattern;
        std::atexit(removeTables);
        writeCatalogue(tableDirectory() / "product.d");
        writeOrders(tableDirectory() / "Orders.d");
        auto* d = new TStoreDatabase;
        d->setDatabasePath(tableDirectory().string());
        return d;
    }();
    return *db;
}

// All parameters as text: table names first, then numbers.
void bindAsTexts(TStoreQuery& query) {
    static const char* const kTexts[] = {"product.d", "Orders.d", "7", "12"};
    std::size_t i = 0;
    for (TStoreParam& param : query.params()) param.setString(kTexts[i++ % 4]);
}

// Integers and texts by turns.
void bindByTurns(TStoreQuery& query) {
    static const std::int64_t kIntegers[] = {7, 501, 0, -3};
    static const char* const kTexts[] = {"12", "it's \"q\" :: ?", "Orders", ""};
    std::size_t i = 0;
    for (TStoreParam& param : query.params()) {
        if (i % 2 == 0) {
            param.setInteger(kIntegers[i / 2 % 4]);
        } else {
            param.setString(kTexts[i / 2 % 4]);
        }
        ++i;
    }
}

// Whether the statement, with the parameters as bound, stays among the
// directory's files and joins few enough sources.
bool worthRunning(TStoreQuery& query) {
    const ParsedParams parsed = extractParams(query.sql());
    std::vector<std::string> texts;
    for (const std::string& name : parsed.names) {
        texts.push_back(query.paramByName(name).substitution(database().dateFormat()));
    }
    try {
        const SelectStatement statement =
            parseSelect(TStoreParser::tokenize(substituteParams(parsed, texts)));
        if (statement.sources.size() > 3) return false;
        for (const TStoreQSource& source : statement.sources) {
            if (source.tableName.find('/') != std::string::npos) return false;
        }
    } catch (const StoreError&) {
        // open() refuses it the same way.
    }
    return true;
}

void run(TStoreQuery& query) {
    if (!worthRunning(query)) return;
    try {
        query.open();
        const std::string tab = query.exportText('\t');
        const std::string quoted = query.exportText(';');
        const auto lines = static_cast<std::size_t>(query.recordCount()) + 1;
        if (tab.size() < 2 * lines || quoted.size() < 2 * lines) __builtin_trap();
        for (query.first(); !query.eof(); query.next()) {
            for (const auto& field : query.fields()) (void)field->displayText();
        }
    } catch (const StoreError&) {
    }
    query.close();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    database();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TStoreDatabase& db = database();
    TStoreQuery query;
    query.setDatabase(&db);
    query.setSQL(std::string(reinterpret_cast<const char*>(data), size));
    bindAsTexts(query);
    run(query);
    if (!query.params().empty()) {
        bindByTurns(query);
        run(query);
    }
    return 0;
}
