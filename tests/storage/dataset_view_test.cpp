// The view: sorting, searching, master/detail ranges, filter handlers and text export.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "storage/store_error.h"
#include "storage/win1251_case.h"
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

// Three hundred records numbered in the order they were added, each code
// twice and each name many times in several letter cases, so that views
// of any size hold equal names.
class LargeView : public test::CleanSession {
protected:
    static constexpr int kRecords = 300;
    struct Row {
        int number;
        std::int64_t code;
        std::string name;
        int outlet;
    };

    void SetUp() override {
        CleanSession::SetUp();
        table.fieldDefs = {{"NUMBER", DataType::Integer},
                           {"PRODUCTID", DataType::Integer},
                           {"NAMEPRODUCT", DataType::String, 50},
                           {"OUTLET", DataType::SmallInt}};
        table.open();
        const std::string names[] = {cp1251("фильтр"), cp1251("ФИЛЬТР"), cp1251("Ёлка"), cp1251("елка"),
                                     "Lamp",           "lamp",           cp1251("Фара")};
        for (int i = 0; i < kRecords; ++i) {
            rows.push_back({i + 1, i % 150, names[(i * 3 + i / 50) % 7], i % 3 == 0 ? 1 : 0});
            append(rows.back());
        }
        table.setSortOptions(vsoCaseInsensitive);
        table.setIndexFieldNames("NAMEPRODUCT");
    }

    void append(const Row& row) {
        table.append();
        table.SetFields("NUMBER;PRODUCTID;NAMEPRODUCT;OUTLET",
                        {Value{std::int64_t{row.number}}, Value{row.code}, Value{row.name},
                         Value{std::int64_t{row.outlet}}});
        table.post();
    }

    std::vector<int> shown() {
        std::vector<int> numbers;
        for (int i = 0; i < table.recordCount(); ++i)
            table.readRow(
                i, [&] { numbers.push_back(static_cast<int>(table.fieldByName("NUMBER").asInteger())); });
        return numbers;
    }

    // What the view must show: the rows `keep` takes, by name without case,
    // equal names in the order they were added.
    std::vector<int> expected(const std::function<bool(const Row&)>& keep, bool descending = false) const {
        std::vector<Row> kept;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept), keep);
        std::stable_sort(kept.begin(), kept.end(), [descending](const Row& a, const Row& b) {
            const int order = win1251::compare(a.name, b.name, true);
            return descending ? order > 0 : order < 0;
        });
        std::vector<int> numbers;
        for (const Row& row : kept) numbers.push_back(row.number);
        return numbers;
    }

    TStoreTable table;
    std::vector<Row> rows;
};

TEST_F(LargeView, ViewsOfAnySizeAreInOrderWithEqualNamesAsAdded) {
    EXPECT_EQ(shown(), expected([](const Row&) { return true; }));

    // An edit changes the records: a small view is then sorted by itself,
    // a large one ranks the whole list again, and a small one after it
    // uses those ranks.
    table.setRecNo(1);
    table.edit();
    table.fieldByName("NAMEPRODUCT").setString("lamp");
    table.post();
    for (Row& row : rows)
        if (row.number == table.fieldByName("NUMBER").asInteger()) row.name = "lamp";
    table.setFilterKeys("PRODUCTID", {7, 8, 9, 140});
    table.setFiltered(true);
    const auto fewCodes = [](const Row& row) {
        return row.code == 7 || row.code == 8 || row.code == 9 || row.code == 140;
    };
    EXPECT_EQ(shown(), expected(fewCodes));
    table.clearFilterKeys();
    table.setFilter("OUTLET=0");
    EXPECT_EQ(shown(), expected([](const Row& row) { return row.outlet == 0; }));
    table.setFilterKeys("PRODUCTID", {7, 8, 9, 140});
    table.setFilter({});
    EXPECT_EQ(shown(), expected(fewCodes));

    append({kRecords + 1, 7, cp1251("ЕЛКА"), 0});
    rows.push_back({kRecords + 1, 7, cp1251("ЕЛКА"), 0});
    table.setFilter({});
    EXPECT_EQ(shown(), expected(fewCodes)) << "a record added since is in its place";

    table.setSortOptions(vsoCaseInsensitive | vsoDescendSort);
    EXPECT_EQ(shown(), expected(fewCodes, true));
    table.clearFilterKeys();
    table.setFilter({});
    EXPECT_EQ(shown(), expected([](const Row&) { return true; }, true));
}

TEST_F(LargeView, FilterKeysTakeTheRecordsOfTheirCodesOnly) {
    table.setIndexFieldNames({});
    table.setFilterKeys("PRODUCTID", {149, 3, 3, 1000});
    EXPECT_EQ(table.recordCount(), kRecords) << "keys count only in a filtered view";
    table.setFiltered(true);
    EXPECT_EQ(shown(), (std::vector<int>{4, 150, 154, 300})) << "both records of each code, in record order";
    table.setFilter("OUTLET=1");
    EXPECT_EQ(shown(), (std::vector<int>{4, 154})) << "the filter text still tests them";
    table.OnFilterRecord = [](TStoreDataset& ds) { return ds.fieldByName("NUMBER").asInteger() > 100; };
    table.setFilter("OUTLET=1");
    EXPECT_EQ(shown(), (std::vector<int>{154})) << "and so does the handler";
    table.OnFilterRecord = nullptr;
    table.setFilterKeys("PRODUCTID", {});
    table.setFilter({});
    EXPECT_EQ(table.recordCount(), 0) << "no key, no record";
    table.clearFilterKeys();
    table.setFilter({});
    EXPECT_EQ(table.recordCount(), kRecords);

    table.setFilterKeys("NAMEPRODUCT", {1});
    EXPECT_EQ(test::errorOf([&] { table.setFilter({}); }), "Field NAMEPRODUCT is not a whole number");
    table.setFilterKeys("MISSING", {1});
    EXPECT_EQ(test::errorOf([&] { table.setFilter({}); }), "Field MISSING is not found");
    EXPECT_EQ(table.recordCount(), kRecords) << "a refused view leaves the last one";
}

}  // namespace
}  // namespace torvix::storage
