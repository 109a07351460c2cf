// The price export: the sheet read back record by record from a catalogue
// made through the engine.
#include "output/price_export.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "output/output_error.h"
#include "output_test_support.h"
#include "storage/store_error.h"
#include "storage/store_table.h"

namespace torvix::output {
namespace {

using storage::DataType;
using storage::TStoreTable;
using storage::Value;
using test::Cell;
using test::cp1251;
using test::Record;

// The three attribute bytes the tests expect in Cell::attributes. kFont0 is for the contact and
// advantage cells, kFont1 for the title, kFont2Boxed for the column headings and kFont3 for
// catalogue rows.
const std::string kFont0 = std::string("\x00\x00\x00", 3);
const std::string kFont1 = std::string("\x00\x40\x00", 3);
const std::string kFont2Boxed = std::string("\x00\x80\x78", 3);
const std::string kFont3 = std::string("\x00\xC0\x00", 3);

// One catalogue row. Its members follow the field order of SetUp, and add writes them to those
// fields.
struct Product {
    std::int64_t id;
    std::string gost;
    std::string name;
    double price;
    std::string have;
    double weight;
    std::int64_t boxAmount;
    std::int64_t canSplit;
    std::string group;
    std::string country;
    std::string fits;
    std::int64_t outlet;
};

// Each test gets a new, empty catalogue and the same supplier lines. It exports at a fixed time so
// that the title cell can be predicted.
class PriceExport : public ::testing::Test {
protected:
    void SetUp() override {
        // These names and sizes are the fields the export reads. A table without them makes the
        // export throw StoreError, as RefusedExportsLeaveNoFile shows.
        catalogue.fieldDefs = {
            {"PRODUCTID", DataType::Integer},        {"GOSTPRODUCT", DataType::String, 20},
            {"NAMEPRODUCT", DataType::String, 150},  {"PRICEPRODUCT", DataType::Float},
            {"HAVEPRODUCT", DataType::String, 5},    {"VEIGHT", DataType::Float},
            {"BAMOUNTPRODUCT", DataType::Integer},   {"CANSPLITPRODUCT", DataType::SmallInt},
            {"SNAMEGROUP", DataType::String, 25},    {"SNAMECOUNTRY", DataType::String, 40},
            {"PRIMENYAEMOST", DataType::String, 30}, {"OUTLET", DataType::SmallInt}};
        catalogue.setLoadMode(storage::lmClear);
        catalogue.open();
        // The supplier lines are converted with cp1251 because cell texts are compared as bytes
        // against cp1251 strings.
        supplier.postalAddress = cp1251("г. Самара, ул. Складская, 7");
        supplier.telephones = cp1251("(846) 200-00-00, 200-00-01");
        supplier.webSite = "www.kvt.example";
    }

    // The name list and the value list must stay in the same order: the twelfth name, OUTLET, gets
    // p.outlet.
    void add(const Product& p) {
        catalogue.append();
        catalogue.SetFields(
            "PRODUCTID;GOSTPRODUCT;NAMEPRODUCT;PRICEPRODUCT;HAVEPRODUCT;VEIGHT;BAMOUNTPRODUCT;"
            "CANSPLITPRODUCT;"
            "SNAMEGROUP;SNAMECOUNTRY;PRIMENYAEMOST;OUTLET",
            {Value{p.id}, Value{p.gost}, Value{p.name}, Value{p.price}, Value{p.have}, Value{p.weight},
             Value{p.boxAmount}, Value{p.canSplit}, Value{p.group}, Value{p.country}, Value{p.fits},
             Value{p.outlet}});
        catalogue.post();
    }

    std::vector<Record> exported() {
        // The fixed time 2009-03-05 09:07 gives the title "Прайслист на 05.03.2009 9ч.07мин"
        // checked in HeadingRows. Each call writes the same file again.
        ExportPriceToExcel(file, catalogue, supplier, {2009, 3, 5, 9, 7});
        return test::readRecords(test::readFile(file));
    }

    test::TempDir dir;
    // dir must be declared before file, because this initializer calls dir.path and members are
    // built in declaration order.
    std::string file = dir.path("price.xls");
    TStoreTable catalogue;
    SupplierLines supplier;
};

// Builds a byte string from numbers, including zero bytes that a string literal would end on. Each
// value is cut to a char.
std::string bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (unsigned v : values) out += static_cast<char>(v);
    return out;
}

TEST_F(PriceExport, FramesFontsAndColumnWidths) {
    const std::vector<Record> records = exported();
    // Asking for at least 15 records keeps the final record separate from the 14 fixed leading
    // ones.
    ASSERT_GE(records.size(), 15u);
    // The 14 leading records must match exactly and in this order. The width records skip columns
    // D and G.
    const std::vector<std::pair<std::uint16_t, std::string>> head = {
        {0x0809, bytes({0, 0, 0x10, 0, 0, 0})},
        {0x0042, bytes({0xE3, 0x04})},
        {0x0000, bytes({0, 0, 0xFF, 0xFF, 0, 0, 100, 0})},
        {0x0031, bytes({200, 0, 1, 0, 5}) + "Arial"},  // 0: 10 pt bold
        {0x0031, bytes({240, 0, 1, 0, 5}) + "Arial"},  // 1: 12 pt bold
        {0x0031, bytes({200, 0, 1, 0, 5}) + "Arial"},  // 2: 10 pt bold
        {0x0031, bytes({160, 0, 0, 0, 5}) + "Arial"},  // 3: 8 pt
        {0x0024, bytes({0, 0, 0, 8})},                 // A 8
        {0x0024, bytes({1, 1, 0, 20})},                // B 20
        {0x0024, bytes({2, 2, 0, 80})},                // C 80
        {0x0024, bytes({4, 4, 0, 6})},                 // E 6
        {0x0024, bytes({5, 5, 0, 5})},                 // F 5
        {0x0024, bytes({7, 7, 0, 8})},                 // H 8
        {0x0024, bytes({8, 10, 0, 20})},               // I to K 20
    };
    for (std::size_t i = 0; i < head.size(); ++i) {
        EXPECT_EQ(records[i].number, head[i].first) << "record " << i;
        EXPECT_EQ(records[i].data, head[i].second) << "record " << i;
    }
    // The sheet ends with record 0x000A, which has an empty payload.
    EXPECT_EQ(records.back().number, 0x000A);
    EXPECT_TRUE(records.back().data.empty());
    // Everything between the fixed head and that last record must be a cell record; `i + 1 <`
    // leaves out the last one.
    for (std::size_t i = head.size(); i + 1 < records.size(); ++i) {
        EXPECT_TRUE(records[i].number == 0x0004 || records[i].number == 0x0003) << "record " << i;
    }
}

// Also the export of an empty catalogue: these cells and nothing else.
TEST_F(PriceExport, HeadingRows) {
    const auto cells = test::cellsOf(exported());
    // The expected cells give 5×3 contact cells, 1 title and 11 headings, which is 27.
    // RecordRowsFollowTheView relies on this count.
    std::map<test::CellKey, std::pair<std::string, std::string>> expected;  // text, attributes
    const std::vector<std::string> supplierLines = {
        cp1251("Компания «КВТ»"), cp1251("Реализация автокомпонентов оптом"), supplier.postalAddress,
        supplier.telephones, supplier.webSite};
    const std::vector<std::string> advantages = {
        cp1251("возможность выбора из широкого ассортимента"),
        cp1251("консультирование персонального менеджера"), cp1251("специальные условия"),
        cp1251("маркетинговая и информационная поддержка"), cp1251("доставка")};
    for (int row = 0; row < 5; ++row) {
        expected[{row, 2}] = {supplierLines[row], kFont0};
        expected[{row, 6}] = {"-", kFont0};
        expected[{row, 7}] = {advantages[row], kFont0};
    }
    // The day and month are padded to two digits and the hour is not, matching the fixed time in
    // exported.
    expected[{5, 0}] = {cp1251("Прайслист на 05.03.2009 9ч.07мин"), kFont1};
    const std::vector<std::string> headings = {"Код",
                                               "Артикул",
                                               "Наименование товара",
                                               "Цена",
                                               "Наличие",
                                               "Вес",
                                               "Кол-во в упаковке",
                                               "Фасовка",
                                               "Товарная группа",
                                               "Производитель",
                                               "Применяемость"};
    for (int column = 0; column < 11; ++column)
        expected[{6, column}] = {cp1251(headings[column]), kFont2Boxed};

    // Equal sizes together with the lookups below mean the sheet holds exactly these cells.
    EXPECT_EQ(cells.size(), expected.size());
    for (const auto& [key, want] : expected) {
        SCOPED_TRACE("row " + std::to_string(key.first) + ", column " + std::to_string(key.second));
        // ASSERT stops at a missing cell, so the at() call below never throws.
        ASSERT_TRUE(cells.contains(key));
        const Cell& cell = cells.at(key);
        EXPECT_FALSE(cell.isNumber);
        EXPECT_EQ(cell.text, want.first);
        EXPECT_EQ(cell.attributes, want.second);
    }
}

TEST_F(PriceExport, EmptyContactLinesAreBlanks) {
    supplier.postalAddress.clear();
    const auto cells = test::cellsOf(exported());
    // The postal address is the third supplier line, at row 2, column 2. An empty line is written
    // as one blank.
    EXPECT_EQ(cells.at({2, 2}).text, " ");
}

// One row per record of the view in its order; texts trimmed, numbers as
// numbers; the current record stays.
TEST_F(PriceExport, RecordRowsFollowTheView) {
    // The filter keeps OUTLET 0, which drops id 20. Sorting on PRICEPRODUCT then gives 120.5 (id
    // 30), 990 (id 25) and 2300 (id 10). The texts with outer blanks or a tab check trimming.
    add({30, "  A1234567 ", cp1251("Фильтр масляный BOSCH"), 120.5, cp1251("есть"), 0.35, 10, 1,
         cp1251("Фильтры"), cp1251("Германия"), cp1251("ВАЗ 2108-2115 "), 0});
    add({10, "", cp1251("\tАмортизатор  "), 2300, "", 2.125, 1, 0, "", cp1251("Россия"), "", 0});
    add({20, "2105-1012005", cp1251("Лампа H4"), 75.25, cp1251("нет"), 0.05, 50, 0, cp1251("Электрика"),
         cp1251("Китай"), cp1251("Лада Веста"), 1});
    add({25, "GDB1550", cp1251("Колодки"), 990, cp1251("мало"), 1.5, 2, 1, cp1251("Тормоза"), "", "", 0});
    catalogue.OnFilterRecord = [](storage::TStoreDataset& d) {
        return d.fieldByName("OUTLET").asInteger() == 0;
    };
    catalogue.setFiltered(true);
    catalogue.setIndexFieldNames("PRICEPRODUCT");
    // Sets a current record so the test can check that the export restores both the record number
    // and the record.
    catalogue.setRecNo(2);
    const std::int64_t currentId = catalogue.fieldByName("PRODUCTID").asInteger();

    const auto cells = test::cellsOf(exported());

    EXPECT_EQ(catalogue.recNo(), 2);
    EXPECT_EQ(catalogue.fieldByName("PRODUCTID").asInteger(), currentId);

    using Expected = std::tuple<double, std::string, std::string, double, std::string, double, double, double,
                                std::string, std::string, std::string>;
    const std::vector<Expected> rows = {
        {30, "A1234567", cp1251("Фильтр масляный BOSCH"), 120.5, cp1251("есть"), 0.35, 10, 1,
         cp1251("Фильтры"), cp1251("Германия"), cp1251("ВАЗ 2108-2115")},
        {25, "GDB1550", cp1251("Колодки"), 990, cp1251("мало"), 1.5, 2, 1, cp1251("Тормоза"), " ", " "},
        {10, " ", cp1251("Амортизатор"), 2300, " ", 2.125, 1, 0, " ", cp1251("Россия"), " "},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows 0 to 6 hold the heading block, so catalogue rows start at row 7.
        const int row = 7 + static_cast<int>(i);
        SCOPED_TRACE("row " + std::to_string(row));
        const auto& [id, gost, name, price, have, weight, box, split, group, country, fits] = rows[i];
        const std::vector<double> numbers = {id, price, weight, box, split};
        const std::vector<int> numberColumns = {0, 3, 5, 6, 7};
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            const Cell& cell = cells.at({row, numberColumns[n]});
            EXPECT_TRUE(cell.isNumber) << "column " << numberColumns[n];
            EXPECT_EQ(cell.number, numbers[n]) << "column " << numberColumns[n];
            EXPECT_EQ(cell.attributes, kFont3);
        }
        const std::vector<std::string> texts = {gost, name, have, group, country, fits};
        const std::vector<int> textColumns = {1, 2, 4, 8, 9, 10};
        for (std::size_t t = 0; t < texts.size(); ++t) {
            const Cell& cell = cells.at({row, textColumns[t]});
            EXPECT_FALSE(cell.isNumber) << "column " << textColumns[t];
            EXPECT_EQ(cell.text, texts[t]) << "column " << textColumns[t];
            EXPECT_EQ(cell.attributes, kFont3);
        }
    }
    // 27 heading cells plus 11 cells for each of the 3 kept rows give 60; the filtered-out id 20
    // adds none.
    EXPECT_EQ(cells.size(), 27u + 3 * 11) << "nothing beyond the view";
}

TEST_F(PriceExport, RowsUpToTheLastOneTheSheetHoldsThenAnError) {
    // Only PRODUCTID is set; the other fields stay unset.
    for (int i = 0; i < kMaxPriceRecords; ++i) {
        catalogue.append();
        catalogue.fieldByName("PRODUCTID").setInteger(i + 1);
        catalogue.post();
    }
    const auto cells = test::cellsOf(exported());
    // The last row is 7 + kMaxPriceRecords − 1 = 65534, so kMaxPriceRecords is 65528, as the
    // message below states.
    ASSERT_TRUE(cells.contains({65534, 0}));
    EXPECT_EQ(cells.at({65534, 0}).number, kMaxPriceRecords);
    // The largest key is row 65534, column 10, so all 11 columns are written even when their
    // fields are empty.
    EXPECT_EQ(cells.rbegin()->first, (test::CellKey{65534, 10}));

    // The file of the full export is saved so the test can show that the refused one leaves it as
    // it is.
    const std::string before = test::readFile(file);
    catalogue.append();
    catalogue.fieldByName("PRODUCTID").setInteger(0);
    catalogue.post();
    // With 65529 records the export throws before it writes anything.
    EXPECT_EQ(test::errorOf([&] { exported(); }),
              "The catalogue has 65529 records; a sheet holds at most 65528");
    EXPECT_EQ(test::readFile(file), before) << "the earlier export is untouched";
}

TEST_F(PriceExport, RefusedExportsLeaveNoFile) {
    // The parent directory does not exist, so the file cannot be created.
    const std::string unwritable = dir.path("missing/price.xls");
    EXPECT_EQ(test::errorOf([&] { ExportPriceToExcel(unwritable, catalogue, supplier, {}); }),
              "Cannot create file " + unwritable);

    TStoreTable other;
    other.fieldDefs = {{"PRODUCTID", DataType::Integer}, {"NAMEPRODUCT", DataType::String, 150}};
    other.open();
    // A table lacking the price fields makes the export throw StoreError.
    EXPECT_THROW(ExportPriceToExcel(file, other, supplier, {}), storage::StoreError);
    // Neither refused export leaves a file; the fixture's file was never exported in this test.
    EXPECT_TRUE(dir.fileNames().empty());
}

struct TimeCase {
    FileTime time;
    const char* title;
    const char* fileName;
};

TEST(PriceExportNames, TitleAndProposedFileName) {
    // The file name joins the year, the padded month and day, the unpadded hour and the padded
    // minutes: 2009-03-05 09:07 gives "2009"+"03"+"05"+"9"+"07".
    const std::vector<TimeCase> cases = {
        {{2009, 3, 5, 9, 7}, "Прайслист на 05.03.2009 9ч.07мин", "price20090305907.xls"},
        {{2010, 12, 31, 23, 59}, "Прайслист на 31.12.2010 23ч.59мин", "price201012312359.xls"},
        {{2000, 1, 1, 0, 0}, "Прайслист на 01.01.2000 0ч.00мин", "price20000101000.xls"},
    };
    for (const TimeCase& c : cases) {
        // Only the title is compared in cp1251; the file name is plain ASCII.
        EXPECT_EQ(priceListTitle(c.time), cp1251(c.title));
        EXPECT_EQ(proposedPriceFileName(c.time), c.fileName);
    }
}

}  // namespace
}  // namespace torvix::output
