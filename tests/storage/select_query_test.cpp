// The SELECT language run on small catalogue and orders tables: the
// program's own statements, parameters, joins, grouping and every refusal.
#include <gtest/gtest.h>

#include <filesystem>

#include "storage/held_files.h"
#include "storage/store_database.h"
#include "storage/store_error.h"
#include "storage/store_query.h"
#include "test_support.h"

namespace torvix::storage {
namespace {

using test::cp1251;
using test::errorOf;

// Password of the orders file written by writeOrders. That method empties the cache after saving,
// so each query over Orders must supply this password.
constexpr const char* kOrdersPassword = "wpkezmqtyrnxlb";

// One catalogue record. Only these six of the catalogue's thirteen fields are written; the others
// stay unset.
struct Product {
    int id;
    std::string name;
    std::string group;
    std::string brand;
    double price;
    int outlet;
};

// One order line, with members in the order SetUp's initializers give them: idd, productId,
// amount, tip, idPost, idPok, idOrd, sost, data, summa, vid, koment.
struct OrderLine {
    int idd, productId;
    double amount;
    int tip, idPost, idPok, idOrd, sost, data;
    double summa;
    int vid;
    std::string koment;
};

// Puts a catalogue product.d and a protected Orders.d into a fresh directory and points the
// database there, so FROM can name them without a path or the .d ending.
class SelectQuery : public test::CleanSession {
protected:
    void SetUp() override {
        CleanSession::SetUp();
        database.setDatabasePath(dir.root().string());
        // Only product 1 has a 13-character GROUPID. Products 1 and 2 differ in brand only by
        // letter case, and only product 3 has OUTLET 1. The Like, grouping and filter tests rely
        // on these values.
        writeCatalogue({{1, cp1251("Фильтр масляный"), "0000001234101", "MANN", 120.5, 0},
                        {2, cp1251("Колодки тормозные"), "0000000000", "mann", 900, 0},
                        {3, cp1251("Амортизатор"), "0000000000", "KYB", 2300, 1},
                        {4, cp1251("Лампа H4"), "0000000000", "KYB", 75, 0}});
        writeOrders({// the current order of customer 7/12: two lines, one of a product not in the catalogue
                     {1, 1, 2, 0, 7, 12, 0, 0, 1000, 241, 0, "first"},
                     {2, 3, 1, 1, 7, 12, 0, 0, 1001, 2300, 0, "second"},
                     {3, 99, 5, 0, 7, 12, 0, 0, 1002, 0, 0, "unknown product"},
                     // another customer's current order
                     {4, 2, 1, 0, 7, 13, 0, 0, 1003, 900, 0, ""},
                     // sent order 501 of 7/12 with two lines, order 502 with one, a draft
                     {5, 1, 1, 0, 7, 12, 501, 1, 2000, 120.5, 0, ""},
                     {6, 4, 4, 0, 7, 12, 501, 1, 1990, 300, 0, ""},
                     {7, 2, 1, 0, 7, 12, 502, 3, 3000, 900, 1, ""},
                     {8, 4, 1, 0, 7, 12, 0, 5, 2500, 75, 0, "draft"}});
    }

    // Writes a catalogue file, by default product.d. Passing another name lets a test prepare a
    // second file and later copy it over the first.
    void writeCatalogue(const std::vector<Product>& products, const char* name = "product.d") {
        TStoreTable table;
        table.fieldDefs = {{"PRODUCTID", DataType::Integer},
                           {"NAMEPRODUCT", DataType::String, 150},
                           {"GROUPID", DataType::String, 63},
                           {"SNAMEGROUP", DataType::String, 25},
                           {"PRICEPRODUCT", DataType::Float},
                           {"MPRICEPRODUCT", DataType::Float},
                           {"LPRICEPRODUCT", DataType::Float},
                           {"DELTAPRODUCT", DataType::SmallInt},
                           {"COUNTRYID", DataType::Integer},
                           {"OUTLET", DataType::SmallInt},
                           {"BAMOUNTPRODUCT", DataType::Integer},
                           {"CANSPLITPRODUCT", DataType::SmallInt},
                           {"VEIGHT", DataType::Float}};
        table.open();
        for (const Product& p : products) {
            table.append();
            // SetFields takes semicolon-separated field names and the values in the same order.
            table.SetFields("PRODUCTID;NAMEPRODUCT;GROUPID;SNAMEGROUP;PRICEPRODUCT;OUTLET",
                            {Value{std::int64_t{p.id}}, Value{p.name}, Value{p.group}, Value{p.brand},
                             Value{p.price}, Value{std::int64_t{p.outlet}}});
            table.post();
        }
        table.SaveToFile(dir.path(name));
    }

    // Writes Orders.d protected with kOrdersPassword, then empties the password cache so that no
    // later open succeeds from it.
    void writeOrders(const std::vector<OrderLine>& lines) {
        TStoreTable table;
        table.fieldDefs = {{"IDD", DataType::Integer},
                           {"PRODUCTID", DataType::Integer},
                           {"NAMEPRODUCT", DataType::String, 100},
                           {"AMOUNTORDER", DataType::Float},
                           {"TIP", DataType::Integer},
                           {"ID_POST", DataType::Integer},
                           {"ID_POK", DataType::Integer},
                           {"ID_ORD", DataType::Integer},
                           {"SOST", DataType::Integer},
                           {"DATA", DataType::Integer},
                           {"CENA", DataType::Float},
                           {"SUMMA", DataType::Currency},
                           {"DATAOTPR", DataType::Integer},
                           {"VES", DataType::Float},
                           {"KOL", DataType::Float},
                           {"KOMENT", DataType::String, 200},
                           {"VID", DataType::SmallInt}};
        table.open();
        for (const OrderLine& l : lines) {
            table.append();
            // DATAOTPR is 5000 on lines with SOST 1 and 0 on all others. NAMEPRODUCT, CENA, VES
            // and KOL stay unset.
            table.SetFields(
                "IDD;PRODUCTID;AMOUNTORDER;TIP;ID_POST;ID_POK;ID_ORD;SOST;DATA;SUMMA;VID;KOMENT;DATAOTPR",
                {Value{std::int64_t{l.idd}}, Value{std::int64_t{l.productId}}, Value{l.amount},
                 Value{std::int64_t{l.tip}}, Value{std::int64_t{l.idPost}}, Value{std::int64_t{l.idPok}},
                 Value{std::int64_t{l.idOrd}}, Value{std::int64_t{l.sost}}, Value{std::int64_t{l.data}},
                 Value{l.summa}, Value{std::int64_t{l.vid}}, Value{l.koment},
                 Value{std::int64_t{l.sost == 1 ? 5000 : 0}}});
            table.post();
        }
        table.setPassword(kOrdersPassword);
        table.SaveToFile(dir.path("Orders.d"));
        TStoreSession::instance().clearPasswords();
    }

    // Every query in these tests runs against the fixture's database, so its table names resolve
    // in the temporary directory.
    void prepare(TStoreQuery& query, const std::string& sql) {
        query.setDatabase(&database);
        query.setSQL(sql);
    }

    // Every record of the query as "a|b|c" texts in view order.
    static std::vector<std::string> rows(TStoreQuery& query) {
        std::vector<std::string> result;
        for (int i = 0; i < query.recordCount(); ++i) {
            // readRow makes row i current for the callback. Floats display with a decimal comma,
            // as in 120,5.
            query.readRow(i, [&] {
                std::string row;
                for (const auto& field : query.fields())
                    row += (row.empty() ? "" : "|") + field->displayText();
                result.push_back(row);
            });
        }
        return result;
    }

    static std::vector<std::string> fieldNames(const TStoreQuery& query) {
        std::vector<std::string> names;
        for (const auto& field : query.fields()) names.push_back(field->name());
        return names;
    }

    test::TempDir dir;
    TStoreDatabase database;
};

using Rows = std::vector<std::string>;
using Names = std::vector<std::string>;

// Both table names arrive as parameters, so this statement has four: Prdct, Ordrs, IdPost and
// IdPok.
const char* kCurrentOrder =
    "Select o.TIP AS N, o.PRODUCTID, o.AMOUNTORDER, o.TIP, o.KOMENT\r\n"
    "From :Prdct p, :Ordrs o\r\n"
    "Where o.PRODUCTID = p.PRODUCTID AND o.ID_ORD=0 AND o.SOST=0 AND o.ID_POST=:IdPost AND o.ID_POK=:IdPok";

TEST_F(SelectQuery, CurrentOrderJoinsTheCatalogue) {
    TStoreQuery query;
    prepare(query, kCurrentOrder);
    ASSERT_EQ(query.params().size(), 4u);
    query.paramByName("Prdct").setString("product.d");
    query.paramByName("Ordrs").setString("Orders.d");
    query.paramByName("IdPost").setInteger(7);
    query.paramByName("IdPok").setInteger(12);
    query.setPassword(kOrdersPassword);
    query.setOrigin("o");
    query.open();
    EXPECT_EQ(fieldNames(query), (Names{"N", "PRODUCTID", "AMOUNTORDER", "TIP", "KOMENT"}));
    // The line of product 99 has no catalogue record: the inner join drops it.
    EXPECT_EQ(rows(query), (Rows{"0|1|2|0|first", "1|3|1|1|second"}));
}

TEST_F(SelectQuery, InnerJoinGivesEveryPartnerInKeyOrder) {
    TStoreQuery query;
    prepare(query, "select p.PRODUCTID, o.IDD from product p, Orders o where p.PRODUCTID = o.PRODUCTID");
    query.setPassword(kOrdersPassword);
    query.open();
    // Line 3 names a product the catalogue lacks; every other line meets its product.
    EXPECT_EQ(rows(query), (Rows{"1|1", "1|5", "2|4", "2|7", "3|2", "4|6", "4|8"}));
    query.setSQL(
        "select o.IDD, p.PRODUCTID from Orders o, product p where o.PRODUCTID = p.PRODUCTID AND o.SOST = 1");
    query.open();
    EXPECT_EQ(rows(query), (Rows{"5|1", "6|4"})) << "started from the orders, with a row condition";
    // A field without alias belongs to the first source on the right side too.
    query.setSQL("select p.PRODUCTID, o.IDD from product p, Orders o where o.PRODUCTID = PRODUCTID");
    query.open();
    EXPECT_EQ(rows(query), (Rows{"1|1", "1|5", "2|4", "2|7", "3|2", "4|6", "4|8"}));
}

// With *= each of the four catalogue records yields a row. Products 2 and 4 have no current line
// of 7/12, so their order fields show 0 for numbers and empty for text. Product 99's line, lacking
// a catalogue record, is still dropped.
TEST_F(SelectQuery, OuterJoinKeepsEveryCatalogueRecord) {
    std::string sql = kCurrentOrder;
    // 25 is the length of the condition being replaced.
    sql.replace(sql.find("o.PRODUCTID = p.PRODUCTID"), 25, "o.PRODUCTID *= p.PRODUCTID");
    TStoreQuery query;
    prepare(query, sql);
    query.paramByName("Prdct").setString("product.d");
    // The name without .d also finds Orders.d.
    query.paramByName("Ordrs").setString("Orders");
    query.paramByName("IdPost").setInteger(7);
    query.paramByName("IdPok").setInteger(12);
    query.setPassword(kOrdersPassword);
    query.open();
    EXPECT_EQ(rows(query), (Rows{"0|1|2|0|first", "0|0|0|0|", "1|3|1|1|second", "0|0|0|0|"}));
}

TEST_F(SelectQuery, OrdersArchiveGroupsTheLinesOfEachOrder) {
    TStoreQuery query;
    prepare(
        query,
        "Select o.ID_ORD, MIN(o.DATA) AS DT, o.SOST, o.DATAOTPR, COUNT(o.IDD) AS KOLR, SUM(o.SUMMA) AS SUMZ, "
        "MAX(o.DATA) AS DT0, o.VID\r\nFrom Orders o\r\nWhere o.SOST > 0 AND o.ID_POST = :IdPost AND o.ID_POK "
        "= "
        ":IdPok\r\nGROUP BY o.ID_ORD, o.SOST, o.DATAOTPR, o.VID");
    query.paramByName("IdPost").setInteger(7);
    query.paramByName("IdPok").setInteger(12);
    query.setPassword(kOrdersPassword);
    query.open();
    EXPECT_EQ(fieldNames(query), (Names{"ID_ORD", "DT", "SOST", "DATAOTPR", "KOLR", "SUMZ", "DT0", "VID"}));
    // Order 501: MIN(DATA) 1990, COUNT 2, SUM 120.5 + 300 = 420,5, MAX 2000. Groups come out by
    // ascending ID_ORD.
    EXPECT_EQ(rows(query), (Rows{"0|2500|5|0|1|75|2500|0", "501|1990|1|5000|2|420,5|2000|0",
                                 "502|3000|3|0|1|900|3000|1"}));
}

TEST_F(SelectQuery, LinesOfOneArchivedOrder) {
    TStoreQuery query;
    prepare(
        query,
        "Select  o.IDD, o.PRODUCTID, o.NAMEPRODUCT, o.AMOUNTORDER, o.TIP, o.CENA, o.SUMMA, o.DATAOTPR, "
        "o.VES, "
        "o.KOL, o.KOMENT, o.VID\r\nFrom Orders o\r\nWhere o.ID_ORD = :IdOrd AND o.DATA >= :Dt AND o.DATA <= "
        ":Dt0 AND o.SOST = :Sst AND o.ID_POST = :IdPost AND o.ID_POK = :IdPok AND o.VID = :Vid");
    for (const auto& [name, value] : std::vector<std::pair<const char*, int>>{{"IdOrd", 501},
                                                                              {"Dt", 1990},
                                                                              {"Dt0", 2000},
                                                                              {"Sst", 1},
                                                                              {"IdPost", 7},
                                                                              {"IdPok", 12},
                                                                              {"Vid", 0}}) {
        query.paramByName(name).setInteger(value);
    }
    query.setPassword(kOrdersPassword);
    query.open();
    ASSERT_EQ(query.recordCount(), 2);
    EXPECT_EQ(query.fieldByName("IDD").asInteger(), 5);
}

// Sorting by NAMEPRODUCT puts the names in Cyrillic alphabetical order, which gives products 3, 2,
// 4, 1.
TEST_F(SelectQuery, CatalogueDigestSortsByNameWithoutCase) {
    TStoreQuery query;
    prepare(
        query,
        "Select PRODUCTID, NAMEPRODUCT, DELTAPRODUCT, PRICEPRODUCT, MPRICEPRODUCT, LPRICEPRODUCT, GROUPID, "
        "COUNTRYID, OUTLET\r\nFrom product");
    query.setIndexFieldNames("NAMEPRODUCT");
    query.setSortOptions(vsoCaseInsensitive);
    query.open();
    EXPECT_EQ(fieldNames(query).size(), 9u);
    std::vector<std::int64_t> ids;
    for (query.first(); !query.eof(); query.next()) ids.push_back(query.fieldByName("PRODUCTID").asInteger());
    EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 2, 4, 1}));
}

// Products 3 and 4 share GROUPID and brand KYB and form one group. MANN and mann stay apart in
// both grouping and DISTINCT, because text is compared with letter case.
TEST_F(SelectQuery, GroupsAndDistinctBrandsKeepLetterCase) {
    TStoreQuery groups;
    prepare(
        groups,
        "select p.GROUPID, p.SNAMEGROUP\r\nfrom :RefProductTableName p\r\ngroup by p.GROUPID, p.SNAMEGROUP");
    groups.paramByName("RefProductTableName").setString("product.d");
    // With the default sort options the rows come out as KYB, MANN, mann.
    groups.setIndexFieldNames("SNAMEGROUP");
    groups.open();
    EXPECT_EQ(rows(groups), (Rows{"0000000000|KYB", "0000001234101|MANN", "0000000000|mann"}));

    TStoreQuery distinct;
    prepare(distinct, "select distinct p.SNAMEGROUP as TG\r\nfrom :RefProductTableName p");
    distinct.paramByName("RefProductTableName").setString("product.d");
    distinct.open();
    EXPECT_EQ(rows(distinct), (Rows{"KYB", "MANN", "mann"}));
}

// The parameter has the same name as the field. The unqualified PRODUCTID in WHERE is the field of
// product.
TEST_F(SelectQuery, ProductInfoByCode) {
    TStoreQuery query;
    prepare(query,
            "select p.PRODUCTID, p.NAMEPRODUCT, p.BAMOUNTPRODUCT, p.PRICEPRODUCT, p.MPRICEPRODUCT, "
            "p.LPRICEPRODUCT, "
            "p.CANSPLITPRODUCT, p.VEIGHT\r\nfrom :RefProductTableName p\r\nwhere PRODUCTID = :PRODUCTID");
    query.paramByName("RefProductTableName").setString("product.d");
    query.paramByName("PRODUCTID").setInteger(3);
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldByName("NAMEPRODUCT").asString(), cp1251("Амортизатор"));
    // Every open executes anew with the current values.
    query.paramByName("PRODUCTID").setInteger(4);
    // refresh runs the statement again, now with PRODUCTID 4, and the current record follows.
    query.refresh();
    EXPECT_EQ(query.fieldByName("PRODUCTID").asInteger(), 4);
}

// With COUNT and SUM present and no GROUP BY, a plain column is refused. The message names it by
// its alias, o.N.
TEST_F(SelectQuery, ResultNamesAndTypes) {
    TStoreQuery query;
    prepare(query,
            "select o.TIP AS N, o.TIP, o.TIP, COUNT(o.IDD), SUM(o.SUMMA), 'text' AS T, 5 from Orders o");
    query.setPassword(kOrdersPassword);
    EXPECT_EQ(errorOf([&] { query.open(); }), "Field o.N is not in GROUP BY clause or in aggregate function");
    query.setSQL("select o.TIP AS N, o.TIP, o.TIP, 'text' AS T, 7 AS S, * from Orders o");
    query.open();
    const Names names = fieldNames(query);
    // A repeated result name gets _1, _2 and so on. The string literal keeps its text, and a
    // numeric literal becomes a Float field.
    EXPECT_EQ(Names(names.begin(), names.begin() + 5), (Names{"N", "TIP", "TIP_1", "T", "S"}));
    EXPECT_EQ(query.fieldByName("T").asString(), "text");
    EXPECT_EQ(query.fieldByName("S").dataType(), DataType::Float);
    // The orders table has 17 fields. Its fifth, TIP, follows N, TIP, TIP_1, T and S, so it
    // becomes TIP_2.
    EXPECT_EQ(names.size(), 5u + 17u);  // "*" brings every field of the orders table
    EXPECT_EQ(names[5 + 4], "TIP_2");   // "TIP_1" is taken already
    query.setSQL("select COUNT(o.IDD), MAX(o.DATA), o.SOST from Orders o group by o.SOST");
    query.open();
    // An aggregate without alias is named from its function and field.
    EXPECT_EQ(fieldNames(query), (Names{"Count_IDD", "Max_DATA", "SOST"}));
    query.setSQL("select PRODUCTID, PRODUCTID, PRODUCTID AS productid_1, PRODUCTID from product");
    query.open();
    // Names clash without regard to case. The alias productid_1 meets PRODUCTID_1 and becomes
    // productid_1_1, and the fourth PRODUCTID then takes PRODUCTID_2.
    EXPECT_EQ(fieldNames(query), (Names{"PRODUCTID", "PRODUCTID_1", "productid_1_1", "PRODUCTID_2"}));
}

// 5000 copies of one column keep their order in the numbering: the second is PRODUCTID_1 and the
// last PRODUCTID_4999.
TEST_F(SelectQuery, ThousandsOfRepeatedColumnsAreNumberedInOrder) {
    constexpr int kColumns = 5000;
    std::string sql = "select PRODUCTID";
    for (int i = 1; i < kColumns; ++i) sql += ", PRODUCTID";
    TStoreQuery query;
    prepare(query, sql + " from product");
    query.open();
    const Names names = fieldNames(query);
    ASSERT_EQ(names.size(), std::size_t{kColumns});
    EXPECT_EQ(names[1], "PRODUCTID_1");
    EXPECT_EQ(names.back(), "PRODUCTID_" + std::to_string(kColumns - 1));
}

// The pattern asks for ten characters, then 1, then one more, then anything. Only product 1's
// GROUPID 0000001234101 has 1 in the eleventh place; the ten-character ones are too short.
TEST_F(SelectQuery, ParametersAreSubstitutedSafely) {
    TStoreQuery query;
    prepare(query,
            "select PRODUCTID from product where GROUPID Like '??????????1?*' AND NAMEPRODUCT <> :Name");
    // Only :Name counts as a parameter; the question marks inside the quoted pattern do not.
    ASSERT_EQ(query.params().size(), 1u);
    // The quotes, colons and question mark in this value are compared as text and are never read
    // as statement syntax or as parameters.
    query.paramByName("Name").setString("it's \"quoted\" :: ?");
    query.open();
    EXPECT_EQ(rows(query), (Rows{"1"}));

    // Reassigning the text keeps values of parameters that keep their names.
    query.setSQL("select PRODUCTID from product where NAMEPRODUCT <> :name AND PRODUCTID > :From");
    // Parameter names match without case, so :name takes over the value of Name, while the new
    // :From starts with no value.
    ASSERT_EQ(query.params().size(), 2u);
    EXPECT_EQ(toText(query.paramByName("NAME").value()), "it's \"quoted\" :: ?");
    EXPECT_TRUE(query.paramByName("From").isNull());
    // A parameter without value stands for Null, which compares as zero.
    query.open();
    // With :From Null the condition PRODUCTID > 0 holds for all four products, and no product is
    // named like the value.
    EXPECT_EQ(query.recordCount(), 4);
}

// A dataset added with an empty alias is known by its own name, which displayName shows as both
// name and alias. The alias check ignores letter case, and a query cannot list itself.
TEST_F(SelectQuery, SharedDatasetTakesThePlaceOfAFile) {
    TStoreTable catalogue;
    catalogue.name = "vtREFPRODUCT";
    test::openTable(catalogue, dir.path("product.d"));
    TStoreQuery query;
    query.addQueryDataset("", &catalogue);
    EXPECT_EQ(TStoreQuery::displayName(query.queryDatasets().front()), "vtREFPRODUCT (vtREFPRODUCT)");
    EXPECT_EQ(errorOf([&] { query.addQueryDataset("VTREFPRODUCT", &catalogue); }),
              "Duplicate alias name in collection");
    EXPECT_EQ(errorOf([&] { query.addQueryDataset("self", &query); }),
              "Circular reference in datasets collection");
    // FROM names the shared dataset instead of a file. OUTLET = 1 matches product 3 only.
    prepare(query, "select PRODUCTID from vtREFPRODUCT where OUTLET = 1");
    query.open();
    EXPECT_EQ(rows(query), (Rows{"3"}));
}

// A statement over a file that an open table holds unchanged uses the table's
// records; whatever makes them differ from the file sends it back to the file.
TEST_F(SelectQuery, OpenTablesLendTheirRecordsOnlyWhileTheyMatchTheFile) {
    const std::string file = dir.path("product.d");
    // A second catalogue holding only product 7, later copied over product.d.
    writeCatalogue({{7, cp1251("Свеча"), "0", "NGK", 50, 0}}, "other.d");

    TStoreTable catalogue;
    catalogue.setDatabase(&database);
    catalogue.setTableName("product.d");
    // Opening the table registers its records with HeldFiles under the file's full path.
    catalogue.open();
    const auto held = HeldFiles::instance().find(file);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->records.get(), &catalogue.cursor());

    TStoreQuery query;
    prepare(query, "select PRODUCTID, PRICEPRODUCT from product where OUTLET = 0");
    // OUTLET = 0 keeps products 1, 2 and 4.
    query.open();
    EXPECT_EQ(rows(query), (Rows{"1|120,5", "2|900", "4|75"}));

    ASSERT_TRUE(catalogue.Locate("PRODUCTID", {Value{std::int64_t{4}}}));
    catalogue.edit();
    catalogue.fieldByName("PRICEPRODUCT").setFloat(80);
    // Posting an edit makes the records differ from the file. The hold is dropped, so the query
    // reads the file, still with price 75.
    catalogue.post();
    EXPECT_FALSE(HeldFiles::instance().find(file).has_value());
    query.refresh();
    EXPECT_EQ(rows(query), (Rows{"1|120,5", "2|900", "4|75"})) << "an edit not saved is not in the file";

    // Saving writes the edited records to the file and brings the hold back, so the query now sees
    // 80.
    catalogue.Save();
    EXPECT_TRUE(HeldFiles::instance().find(file).has_value()) << "the engine knows what it wrote";
    query.refresh();
    EXPECT_EQ(rows(query), (Rows{"1|120,5", "2|900", "4|80"}));

    // Replacing the file outside the engine also drops the hold. The query then reads the new
    // file's single product.
    std::filesystem::copy_file(dir.path("other.d"), file, std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(HeldFiles::instance().find(file).has_value());
    query.refresh();
    EXPECT_EQ(rows(query), (Rows{"7|50"})) << "a file written by another program is read anew";
}

// Each statement must give the same rows whether read from the files or from tables held open over
// them, even when the open catalogue is viewed in another order.
TEST_F(SelectQuery, JoinsOverOpenTablesGiveTheRowsOfTheFiles) {
    // Two records share a code, so the order among equal keys shows.
    writeCatalogue({{4, cp1251("Лампа H4"), "0", "KYB", 75, 0},
                    {1, cp1251("Фильтр масляный"), "0", "MANN", 120.5, 0},
                    {3, cp1251("Амортизатор"), "0", "KYB", 2300, 1},
                    {1, cp1251("Фильтр масляный, другой"), "0", "MANN", 130, 0}});
    const char* statements[] = {
        "select p.NAMEPRODUCT, o.IDD from product p, Orders o where p.PRODUCTID = o.PRODUCTID",
        "select p.NAMEPRODUCT, o.IDD from product p, Orders o where o.PRODUCTID = p.PRODUCTID AND o.SOST = 0 "
        "AND p.OUTLET = 0",
        "select o.IDD, p.NAMEPRODUCT from Orders o, product p where o.PRODUCTID = p.PRODUCTID AND o.SOST > 0",
        "select p.NAMEPRODUCT, o.IDD from product p, Orders o where o.PRODUCTID *= p.PRODUCTID",
    };
    auto run = [&](const char* sql) {
        TStoreQuery query;
        prepare(query, sql);
        query.setPassword(kOrdersPassword);
        query.open();
        return rows(query);
    };
    std::vector<Rows> fromFiles;
    for (const char* sql : statements) fromFiles.push_back(run(sql));
    // Product 1 comes first although it is second in the file, and of its two records the earlier
    // one comes first.
    EXPECT_EQ(fromFiles[0].front(), cp1251("Фильтр масляный") + "|1");

    TStoreTable catalogue;
    catalogue.setDatabase(&database);
    catalogue.setTableName("product.d");
    catalogue.open();
    catalogue.setIndexFieldNames("NAMEPRODUCT");  // the view's order is not the file's
    TStoreTable orders;
    orders.setDatabase(&database);
    orders.setTableName("Orders.d");
    orders.setPassword(kOrdersPassword);
    orders.open();
    ASSERT_TRUE(HeldFiles::instance().find(dir.path("product.d")).has_value());
    ASSERT_TRUE(HeldFiles::instance().find(dir.path("Orders.d")).has_value());
    // Runs every statement again with both files held. Each result must equal its file-read result
    // row for row.
    for (std::size_t i = 0; i < std::size(statements); ++i)
        EXPECT_EQ(run(statements[i]), fromFiles[i]) << statements[i];
}

// The cache is cleared after opening, so the held records are not lent to a query that lacks the
// password.
TEST_F(SelectQuery, HeldRecordsOfAProtectedFileStillNeedThePassword) {
    TStoreTable orders;
    orders.setDatabase(&database);
    orders.setTableName("Orders.d");
    orders.setPassword(kOrdersPassword);
    orders.open();
    TStoreSession::instance().clearPasswords();

    TStoreQuery query;
    prepare(query, "select IDD from Orders where SOST = 1");
    EXPECT_EQ(errorOf([&] { query.open(); }), "Error opening table: Invalid password. Table cannot be open");
    query.setPassword(kOrdersPassword);
    query.open();
    EXPECT_EQ(rows(query), (Rows{"5", "6"}));
}

// A statement the parser refuses, paired with the exact message it gives.
struct Refusal {
    const char* sql;
    std::string message;
};

TEST_F(SelectQuery, RefusesWhatTheLanguageDoesNotHave) {
    // Joins accept only = and *= between fields, and each extra table needs exactly one join. A
    // GROUP BY field must also be a plain selected column, and or is refused in WHERE.
    const Refusal refusals[] = {
        {"   ", "SQL statement is empty"},
        {"select a from", "Fewer than 4 tokens in Select statement"},
        {"update product set a = 1", "SELECT reserved word is not found"},
        {"select PRODUCTID NAMEPRODUCT from product", "After PRODUCTID , invalid token NAMEPRODUCT is found"},
        {"select WHERE from product", "Invalid token WHERE in column part of SELECT statement"},
        {"select PRODUCTID from product p q", "Invalid token q in FROM part of SELECT statement"},
        {"select PRODUCTID from 5", "Invalid token 5 in FROM part of SELECT statement"},
        {"select PRODUCTID from product,", "Invalid token , in FROM part of SELECT statement"},
        {"select PRODUCTID from product group PRODUCTID", "Invalid GROUP BY clause in SELECT statement"},
        {"select PRODUCTID from product group by", "Invalid GROUP BY clause in SELECT statement"},
        {"select PRODUCTID from product group by OUTLET", "Invalid field OUTLET in GROUP BY clause"},
        {"select COUNT(PRODUCTID) from product group by PRODUCTID",
         "Invalid field PRODUCTID in GROUP BY clause"},
        {"select from product where a = 1", "SELECT or FROM part of select statement is not found"},
        {"select PRODUCTID, NAMEPRODUCT", "SELECT or FROM part of select statement is not found"},
        {"select x.PRODUCTID from product p", "Field x.PRODUCTID is not belong to any table in FROM part"},
        {"select p.NOPE from product p", "Field NOPE is not found in table product"},
        {"select PRODUCTID, SNAMEGROUP from product group by SNAMEGROUP",
         "Field product.PRODUCTID is not in GROUP BY clause or in aggregate function"},
        {"select p.PRODUCTID from product p, Orders o where p.PRODUCTID > o.PRODUCTID",
         "Unsupported join type"},
        {"select p.PRODUCTID from product p, Orders o",
         "Number of joins must be equal to number of tables minus one"},
        {"select p.PRODUCTID from product p where p.NOPE = 1", "Field NOPE is not found in table product"},
        {"select p.PRODUCTID from missing p", "Error opening file " + std::string() /* completed below */},
        {"select COUNT(*) from product", "Symbol * is not supported in aggregate function argument"},
        {"select a from product where a = 1 or b = 2", "Error in comparison expression"},
    };
    for (const Refusal& r : refusals) {
        TStoreQuery query;
        prepare(query, r.sql);
        query.setPassword(kOrdersPassword);
        std::string expected = r.message;
        // The missing table's message ends with its full path, the bare name with .d appended,
        // which is only known once the temporary directory exists.
        if (expected == "Error opening file ") expected += dir.path("missing.d");
        EXPECT_EQ(errorOf([&] { query.open(); }), expected) << r.sql;
        // No refused open leaves the query active.
        EXPECT_FALSE(query.active());
    }
}

// Without the password the query fails with the same text a protected table gives. With it, all
// eight lines are read.
TEST_F(SelectQuery, ProtectedFileNeedsThePassword) {
    TStoreQuery query;
    prepare(query, "select IDD from Orders");
    EXPECT_EQ(errorOf([&] { query.open(); }), "Error opening table: Invalid password. Table cannot be open");
    query.setPassword(kOrdersPassword);
    query.open();
    EXPECT_EQ(query.recordCount(), 8);
}

// Filter and sort apply to the result as on a table. OUTLET 0 with a price over 100 leaves
// products 1 and 2, shown with the higher price first.
TEST_F(SelectQuery, ResultIsFilteredAndSortedLikeATable) {
    TStoreQuery query;
    prepare(query, "select PRODUCTID, PRICEPRODUCT, OUTLET from product");
    query.setFilter("OUTLET=0 AND PRICEPRODUCT > 100");
    query.setFiltered(true);
    query.setIndexFieldNames("PRICEPRODUCT");
    query.setSortOptions(vsoDescendSort);
    query.open();
    EXPECT_EQ(rows(query), (Rows{"2|900|0", "1|120,5|0"}));
}

}  // namespace
}  // namespace torvix::storage
