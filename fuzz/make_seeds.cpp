// Writes a small seed corpus for the table fuzz targets into a directory:
// tables made through the engine, so the fuzzer starts from well-formed
// images of every field type, plain and protected.
//
//   torvix-fuzz-seeds DIR
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "fuzz_password.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace {

using namespace torvix::storage;

void defineAllTypes(TStoreTable& table) {
    table.fieldDefs = {{"ID", DataType::AutoInc},      {"QTY", DataType::SmallInt},
                       {"NUM", DataType::Integer},     {"BIG", DataType::LargeInt},
                       {"FLAG", DataType::Boolean},    {"PRICE", DataType::Float},
                       {"SUM", DataType::Currency},    {"DAY", DataType::Date},
                       {"AT", DataType::Time},         {"STAMP", DataType::DateTime},
                       {"CODE", DataType::String, 6},  {"NAME", DataType::String, 60},
                       {"NOTE", DataType::String},     {"DATA", DataType::Blob},
                       {"MEMO", DataType::Memo},       {"RICH", DataType::FmtMemo},
                       {"PIC", DataType::Graphic}};
}

void addRecords(TStoreTable& table, int count) {
    for (int i = 0; i < count; ++i) {
        table.append();
        table.fieldByName("QTY").setInteger(i - 1);
        table.fieldByName("NUM").setInteger(100000 * i);
        table.fieldByName("BIG").setInteger(-5000000000LL * i);
        table.fieldByName("FLAG").setBoolean(i % 2 == 0);
        table.fieldByName("PRICE").setFloat(12.5 * i);
        table.fieldByName("SUM").setFloat(0.01 * i);
        table.fieldByName("DAY").setString("0" + std::to_string(i + 1) + ".03.2024");
        table.fieldByName("AT").setString("1" + std::to_string(i) + ":30:15");
        table.fieldByName("STAMP").setString("31.12.1999 23:59:0" + std::to_string(i));
        table.fieldByName("CODE").setString("C-" + std::to_string(i));
        table.fieldByName("NAME").setString("\xD7\xE0\xE9 \"" + std::to_string(i) + "\"");
        if (i != 1) table.fieldByName("NOTE").setString(std::string(i * 3, 'n'));
        table.fieldByName("DATA").setString(std::string("\x89PNG\0", 5));
        if (i == 0) table.fieldByName("MEMO").setString("line one\r\nline two");
        table.fieldByName("RICH").setString("{\\rtf1 x}");
        table.post();
    }
}

void save(TStoreTable& table, const std::filesystem::path& file, const std::string& password) {
    if (!password.empty()) table.setPassword(password);
    table.SaveToFile(file.string());
    std::printf("%s\n", file.string().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvix-fuzz-seeds DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    try {
        std::filesystem::create_directories(dir);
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
            table.fieldDefs = {{"K", DataType::String, 1}};
            table.open();
            save(table, dir / "empty.d", "");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
