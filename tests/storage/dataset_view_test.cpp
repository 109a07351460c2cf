// The view: sorting, searching, master/detail ranges, filter handlers and text export.
#include <gtest/gtest.h>

#include "storage/store_error.h"
#include "test_support.h"

namespace torvix::storage {
namespace {

using test::cp1251;

// A small catalogue: codes, names with mixed letter case and prices.
class View : public test::CleanSession {
protected:
    void SetUp() override {
        CleanSession::SetUp();
        table.fieldDefs = {{"PRODUCTID", DataType::Integer},
                           {"NAMEPRODUCT", DataType::String, 150},
                           {"PRICE", DataType::Float},
                           {"OUTLET", DataType::SmallInt}};
        table.open();
        const std::vector<std::tuple<int, std::string, double, int>> rows = {
            {30, cp1251("ФИЛЬТР масляный"), 120.5, 0},  {10, cp1251("амортизатор"), 2300, 1},
            {20, cp1251("Ёлочка ароматизатор"), 99, 0}, {40, cp1251("Фильтр воздушный"), 340, 0},
            {25, cp1251("Лампа H4"), 75.25, 1},         {20, cp1251("Еловый освежитель"), 55, 0}};
        for (const auto& [id, name, price, outlet] : rows) {
            table.append();
            table.SetFields(
                "PRODUCTID;NAMEPRODUCT;PRICE;OUTLET",
                {Value{std::int64_t{id}}, Value{name}, Value{price}, Value{std::int64_t{outlet}}});
            table.post();
        }
        table.first();
    }

    std::vector<std::string> column(const char* field) {
        std::vector<std::string> values;
        for (int i = 0; i < table.recordCount(); ++i) {
            table.readRow(i, [&] { values.push_back(table.fieldByName(field).asString()); });
        }
        return values;
    }

    TStoreTable table;
};

TEST_F(View, SortsByNameWithAndWithoutCase) {
    table.setIndexFieldNames("NAMEPRODUCT");
    EXPECT_EQ(column("PRODUCTID"), (std::vector<std::string>{"20", "20", "25", "30", "40", "10"}))
        << "byte order: Ё before the other letters, capitals before small ones";
    table.setSortOptions(vsoCaseInsensitive);
    EXPECT_EQ(column("PRODUCTID"), (std::vector<std::string>{"10", "20", "20", "25", "40", "30"}))
        << "alphabetical: Е, then Ё, then Л, Ф";
    table.setSortOptions(vsoCaseInsensitive | vsoDescendSort);
    EXPECT_EQ(column("PRODUCTID").front(), "30");
    EXPECT_TRUE(table.isSorted());
}

TEST_F(View, StoredRecordsAreReadWhateverTheViewShows) {
    table.setIndexFieldNames("NAMEPRODUCT");
    table.setFilter("OUTLET=1");
    table.setFiltered(true);
    table.first();
    table.next();
    const std::string current = table.fieldByName("PRODUCTID").asString();
    table.edit();
    table.fieldByName("NAMEPRODUCT").setString("changed, not posted");
    std::vector<std::string> codes;
    table.readStoredRecords([&] { codes.push_back(table.fieldByName("PRODUCTID").asString()); });
    EXPECT_EQ(codes, (std::vector<std::string>{"30", "10", "20", "40", "25", "20"}))
        << "every record, in the order stored, the filtered-out ones too";
    EXPECT_EQ(table.fieldByName("PRODUCTID").asString(), current);
    EXPECT_EQ(table.fieldByName("NAMEPRODUCT").asString(), "changed, not posted")
        << "the record being edited is where it was";
    table.cancel();
    EXPECT_EQ(table.recordCount(), 2);
}

TEST_F(View, EqualTextsAreOrderedByTheNextField) {
    table.append();
    table.SetFields("PRODUCTID;NAMEPRODUCT", {Value{std::int64_t{5}}, Value{cp1251("фильтр МАСЛЯНЫЙ")}});
    table.post();
    table.setIndexFieldNames("NAMEPRODUCT;PRODUCTID");
    table.setSortOptions(vsoCaseInsensitive);
    EXPECT_EQ(column("PRODUCTID"), (std::vector<std::string>{"10", "20", "20", "25", "40", "5", "30"}));
    table.setSortOptions(vsoCaseInsensitive | vsoDescendSort);
    EXPECT_EQ(column("PRODUCTID"), (std::vector<std::string>{"30", "5", "40", "25", "20", "20", "10"}));
}

TEST_F(View, SortsByNumbersAndSeveralFields) {
    table.setIndexFieldNames("PRODUCTID;PRICE");
    EXPECT_EQ(column("PRICE"), (std::vector<std::string>{"2300", "55", "99", "75,25", "120,5", "340"}));
    EXPECT_THROW(table.setIndexFieldNames("NOPE"), StoreError);
    EXPECT_EQ(table.indexFieldNames(), "PRODUCTID;PRICE");
}

TEST_F(View, KeyListsRefuseCalculatedAndBlobFields) {
    TStoreTable other;
    other.fieldDefs = {{"ID", DataType::Integer}, {"PIC", DataType::Graphic}};
    other.addCalculatedField({"CALC", DataType::Integer});
    other.open();
    for (const char* names : {"PIC", "ID;CALC"}) {
        try {
            other.setIndexFieldNames(names);
            ADD_FAILURE() << names;
        } catch (const StoreError& e) {
            EXPECT_STREQ(e.what(), "There are calc or BLOB fields in list of key fields");
        }
    }
}

TEST_F(View, LocateFindsTheFirstEqualRecordWithBinarySearch) {
    table.setIndexFieldNames("PRODUCTID;NAMEPRODUCT");
    ASSERT_TRUE(table.Locate("PRODUCTID", {Value{std::int64_t{20}}}));
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_TRUE(table.Locate("productid", {Value{std::string("40")}}));  // text keys convert
    EXPECT_EQ(table.fieldByName("PRICE").asFloat(), 340);
    EXPECT_FALSE(table.Locate("PRODUCTID", {Value{std::int64_t{21}}}));
    EXPECT_EQ(table.fieldByName("PRODUCTID").asInteger(), 40) << "a failed search does not move";

    table.setSortOptions(vsoDescendSort);
    ASSERT_TRUE(table.Locate("PRODUCTID", {Value{std::int64_t{25}}}));
    EXPECT_EQ(table.recNo(), 3);
}

TEST_F(View, LocateWithOptionsIgnoresCaseAndMatchesPrefixes) {
    EXPECT_TRUE(table.Locate("NAMEPRODUCT", {Value{cp1251("фильтр")}}, {true, true}));
    EXPECT_EQ(table.fieldByName("PRODUCTID").asInteger(), 30);
    EXPECT_FALSE(table.Locate("NAMEPRODUCT", {Value{cp1251("фильтр")}}, {false, true}));
    EXPECT_FALSE(table.Locate("NAMEPRODUCT", {Value{cp1251("фильтр")}}, {true, false}));
    EXPECT_TRUE(table.Locate("NAMEPRODUCT;OUTLET",
                             TStoreDataset::splitKeyValues("NAMEPRODUCT;OUTLET", Value{cp1251("лампа\t1")}),
                             {true, true}));
    EXPECT_EQ(table.fieldByName("PRODUCTID").asInteger(), 25);
}

TEST_F(View, LookupReadsWithoutMovingAndFindKeyContinues) {
    EXPECT_THROW(table.addCalculatedField({"X", DataType::Integer}), StoreError);  // only while closed
    table.last();
    const auto values = table.Lookup("PRODUCTID", {Value{std::int64_t{10}}}, "NAMEPRODUCT;PRICE");
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(std::get<std::string>(values[0]), cp1251("амортизатор"));
    EXPECT_EQ(std::get<double>(values[1]), 2300);
    EXPECT_EQ(table.recNo(), 6);
    EXPECT_TRUE(table.Lookup("PRODUCTID", {Value{std::int64_t{99}}}, "PRICE").empty());

    ASSERT_TRUE(table.FindKey("PRODUCTID", {Value{std::int64_t{20}}}, true));
    EXPECT_EQ(table.recNo(), 3);
    ASSERT_TRUE(table.FindKey("PRODUCTID", {Value{std::int64_t{20}}}, false));
    EXPECT_EQ(table.recNo(), 6);
    EXPECT_FALSE(table.FindKey("PRODUCTID", {Value{std::int64_t{20}}}, false));
}

// Searches of a sorted view find what is there even after the view has left
// its order: a record posted at the end, a key edited here or through a clone.
TEST_F(View, SearchesFindRecordsOnceTheSortedViewIsOutOfOrder) {
    table.setIndexFieldNames("PRODUCTID");
    auto found = [&](int id) {
        const std::vector<Value> key{Value{std::int64_t{id}}};
        const bool located = table.Locate("PRODUCTID", key);
        EXPECT_EQ(table.FindKey("PRODUCTID", key, true), located) << id;
        EXPECT_EQ(!table.Lookup("PRODUCTID", key, "PRICE").empty(), located) << id;
        return located && table.fieldByName("PRODUCTID").asInteger() == id;
    };
    table.append();
    table.fieldByName("PRODUCTID").setInteger(5);
    table.post();
    EXPECT_EQ(table.recNo(), 7) << "posted last, without insert-in-order";
    EXPECT_TRUE(found(5));

    ASSERT_TRUE(table.Locate("PRODUCTID", {Value{std::int64_t{10}}}));
    table.edit();
    table.fieldByName("PRODUCTID").setInteger(99);
    table.post();
    EXPECT_TRUE(found(20));
    EXPECT_TRUE(found(99));
    EXPECT_FALSE(found(10));

    table.setIndexFieldNames("");
    table.setIndexFieldNames("PRODUCTID");  // in order again
    TStoreTable clone;
    clone.setCloneDS(&table);
    clone.open();
    ASSERT_TRUE(clone.Locate("PRODUCTID", {Value{std::int64_t{40}}}));
    clone.edit();
    clone.fieldByName("PRODUCTID").setInteger(1);
    clone.post();
    EXPECT_TRUE(found(1)) << "edited through a clone";
    EXPECT_TRUE(found(30));
    EXPECT_TRUE(found(99));
}

TEST_F(View, InsertInOrderPlacesNewRecordsInTheSortedView) {
    table.setIndexFieldNames("PRODUCTID");
    table.setSortOptions(vsoInsertInOrder);
    table.append();
    table.fieldByName("PRODUCTID").setInteger(22);
    table.post();
    EXPECT_EQ(table.recNo(), 4);
    EXPECT_EQ(column("PRODUCTID"), (std::vector<std::string>{"10", "20", "20", "22", "25", "30", "40"}));

    table.setSortOptions(0);
    table.append();
    table.fieldByName("PRODUCTID").setInteger(1);
    table.post();
    EXPECT_EQ(table.recNo(), 8) << "without the option new records go last";
}

TEST_F(View, FilterHandlerDecidesWithTheRecordAtHand) {
    table.OnFilterRecord = [](TStoreDataset& ds) { return ds.fieldByName("OUTLET").asInteger() == 1; };
    table.setFiltered(true);
    EXPECT_EQ(column("PRODUCTID"), (std::vector<std::string>{"10", "25"}));
    table.setFiltered(false);
    EXPECT_EQ(table.recordCount(), 6);
}

TEST_F(View, DetailShowsTheMasterRange) {
    TStoreTable detail;
    detail.fieldDefs = {{"PRODUCTID", DataType::Integer}, {"QTY", DataType::Float}};
    detail.open();
    for (auto [id, qty] : {std::pair{10, 1.0}, {30, 2.0}, {10, 3.0}}) {
        detail.append();
        detail.fieldByName("PRODUCTID").setInteger(id);
        detail.fieldByName("QTY").setFloat(qty);
        detail.post();
    }
    detail.setMasterFields("PRODUCTID");
    detail.setRangeFieldNames("PRODUCTID");
    detail.setMasterSource(&table);
    EXPECT_EQ(detail.recordCount(), 1);  // the master stands on 30
    ASSERT_TRUE(table.Locate("PRODUCTID", {Value{std::int64_t{10}}}));
    EXPECT_EQ(detail.recordCount(), 2);
    detail.append();  // a new detail record takes the master's values
    detail.post();
    EXPECT_EQ(detail.fieldByName("PRODUCTID").asInteger(), 10);
    EXPECT_EQ(detail.recordCount(), 3);
    table.next();
    EXPECT_EQ(detail.recordCount(), 0);
    EXPECT_THROW(table.setMasterSource(&detail), StoreError);  // "Circular data link"
}

TEST_F(View, TextExportWritesLabelsAndDisplayTexts) {
    test::TempDir dir;
    table.fieldByName("NAMEPRODUCT").properties().displayLabel = cp1251("Наименование");
    table.fieldByName("PRICE").properties().displayFormat = "0.00";
    table.setIndexFieldNames("PRODUCTID");
    table.last();
    table.edit();
    table.fieldByName("NAMEPRODUCT").setString("Say \"hi\"");
    table.post();
    table.SaveToTextFile(dir.path("tab.txt"), '\t');
    table.SaveToTextFile(dir.path("semi.txt"), ';');
    const std::string tab = test::readFile(dir.path("tab.txt"));
    EXPECT_EQ(tab.substr(0, tab.find("\r\n")), "PRODUCTID\t" + cp1251("Наименование") + "\tPRICE\tOUTLET");
    EXPECT_NE(tab.find("\r\n10\t" + cp1251("амортизатор") + "\t2300,00\t1\r\n"), std::string::npos);
    EXPECT_NE(tab.find("\r\n40\tSay \"hi\"\t340,00\t0\r\n"), std::string::npos);
    const std::string semi = test::readFile(dir.path("semi.txt"));
    EXPECT_NE(semi.find("\r\n\"40\";\"Say \"\"hi\"\"\";\"340,00\";\"0\"\r\n"), std::string::npos);
    EXPECT_EQ(table.fieldByName("PRODUCTID").asInteger(), 40) << "the current record is kept";
}

TEST_F(View, BookmarksAndRecNoNavigate) {
    table.setRecNo(4);
    const Bookmark mark = table.bookmark();
    table.setRecNo(100);
    EXPECT_EQ(table.recNo(), 6);
    table.setRecNo(-3);
    EXPECT_EQ(table.recNo(), 1);
    ASSERT_TRUE(table.gotoBookmark(mark));
    EXPECT_EQ(table.fieldByName("PRODUCTID").asInteger(), 40);
    table.deleteRecord();
    EXPECT_FALSE(table.gotoBookmark(mark));
}

}  // namespace
}  // namespace torvix::storage
