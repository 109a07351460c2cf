// Quick ordering from a list: reading the list, finding its products by
// code or by article in any spelling, the preview's quantities and sums,
// and adding the ready lines in one save.
#include "orders/quick_order/quick_order.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "orders/quick_order/analogues.h"
#include "orders/quick_order/article_index.h"
#include "orders/quick_order/article_key.h"
#include "orders/quick_order/order_list_file.h"
#include "orders/quick_order/order_list_text.h"
#include "orders_test_home.h"
#include "output/xls_writer.h"
#include "storage/store_table.h"

namespace torvix::orders {
namespace {

using storage::Value;

// One catalogue row of the fixture: code goes to PRODUCTID, article to GOSTPRODUCT and crossId to
// the extra CROSSID column; a crossId of 0 puts the product in no analogue group.
struct Listed {
    std::int64_t code;
    const char* article;
    const char* name;
    double price;
    int pack = 1;
    int wholePacks = 0;
    int outlet = 0;
    std::int64_t crossId = 0;
};

// 11 and 12 share an article written two ways; 13 is sold in packs of 6;
// 21 is on the OUTLET list; 11, 13 and 21 are analogues.
const Listed kCatalogue[] = {
    {11, "83866-205", "Фильтр масляный", 100, 1, 0, 0, 11},
    {12, "83866 205", "Фильтр масляный копия", 80},
    {13, "ab.12/7", "Колодки", 250.5, 6, 1, 0, 11},
    {21, "Zx-9", "Свеча", 30, 1, 0, 1, 11},
};

class QuickOrderTest : public ::testing::Test {
protected:
    // Builds a catalogue table that is never saved, from kCatalogue, and indexes it; every test of
    // this fixture searches and prices against these four rows.
    QuickOrderTest() {
        std::vector<storage::FieldDef> fields = core::schemas::catalogue();
        // CROSSID is added to the standard schema so the index has analogue groups to read;
        // hasCrossReferences is expected true below.
        fields.push_back({"CROSSID", storage::DataType::Integer});
        catalogue.fieldDefs = fields;
        catalogue.open();
        for (const Listed& p : kCatalogue) {
            catalogue.append();
            // The lower prices are half and a quarter of PRICEPRODUCT, so product 13 at 250.5 has
            // MPRICEPRODUCT 125.25 and LPRICEPRODUCT 62.625, and 11 at 100 has 50 and 25.
            catalogue.SetFields(
                "PRODUCTID;GOSTPRODUCT;NAMEPRODUCT;PRICEPRODUCT;MPRICEPRODUCT;LPRICEPRODUCT;"
                "BAMOUNTPRODUCT;CANSPLITPRODUCT;OUTLET;CROSSID;VEIGHT",
                {Value{p.code}, Value{core::win1251::fromQString(QString::fromUtf8(p.article))},
                 Value{core::win1251::fromQString(QString::fromUtf8(p.name))}, Value{p.price},
                 Value{p.price / 2}, Value{p.price / 4}, Value{std::int64_t{p.pack}},
                 Value{std::int64_t{p.wholePacks}}, Value{std::int64_t{p.outlet}}, Value{p.crossId},
                 Value{0.5}});
            catalogue.post();
        }
        // The index is built only after all rows are posted, so it covers the whole catalogue.
        index = ArticleIndex(catalogue);
    }

    // Defaults to customer type 2 and sale type 0, under which the tests expect the full
    // PRICEPRODUCT; the 3 and 1 used elsewhere give MPRICEPRODUCT.
    QuickOrder preview(const QString& text, int customerType = 2, int saleType = 0) {
        return QuickOrder(readOrderList(text), index, catalogue, customerType, saleType);
    }

    storage::TStoreTable catalogue;
    ArticleIndex index;
};

// Keeps only the product codes, in the order the index returned them, so results compare as plain
// vectors.
std::vector<std::int64_t> codesOf(const std::vector<IndexedProduct>& products) {
    std::vector<std::int64_t> codes;
    for (const IndexedProduct& product : products) codes.push_back(product.productId);
    return codes;
}

TEST(ArticleKey, DropsBlanksDashesDotsAndSlashesAndIgnoresCase) {
    // Blanks, dashes, dots, slashes and backslashes are dropped and letters upper-cased, so "
    // 83866-205.a/b\c " becomes "83866205ABC".
    EXPECT_EQ(articleKey(QStringLiteral(" 83866-205.a/b\\c ")), "83866205ABC");
    // The key is win1251 bytes: Cyrillic is upper-cased too, and the en dash and the non-breaking
    // space count as separators.
    EXPECT_EQ(articleKey(QStringLiteral("жк–12\u00A03")),
              core::win1251::fromQString(QStringLiteral("ЖК123")));
    // Text made only of separators gives an empty key.
    EXPECT_EQ(articleKey(QStringLiteral(" -./ ")), "");
}

TEST_F(QuickOrderTest, TheSearchFindsCodesAndArticlesInAnySpelling) {
    // Typed without its dash, the article still finds both 11 ("83866-205") and 12 ("83866 205"),
    // since both keys read 83866205.
    EXPECT_EQ(codesOf(index.containing(QStringLiteral("83866205"))), (std::vector<std::int64_t>{11, 12}));
    EXPECT_EQ(codesOf(index.containing(QStringLiteral("AB 12-7"))), (std::vector<std::int64_t>{13}));
    EXPECT_EQ(codesOf(index.containing(QStringLiteral("zx9"))), (std::vector<std::int64_t>{21}));
    // Codes are searched as well as articles, and the hits come in code order with no duplicates,
    // even though 13 holds the digit in both its code and its article.
    EXPECT_EQ(codesOf(index.containing(QStringLiteral("1"))), (std::vector<std::int64_t>{11, 12, 13, 21}))
        << "codes hold the digit too, each product once";
    // A query that reduces to an empty key finds nothing rather than everything.
    EXPECT_TRUE(index.containing(QStringLiteral(" - ")).empty());
    EXPECT_TRUE(index.containing(QStringLiteral("999")).empty());
}

// Among many products the hits lie near and far apart: every product
// holding the text is found once, and no other.
TEST(ArticleIndexSearch, FindsEveryHolderAmongManyProducts) {
    storage::TStoreTable catalogue;
    catalogue.fieldDefs = core::schemas::catalogue();
    catalogue.open();
    std::vector<std::pair<std::int64_t, std::string>> products;
    // 3000 codes from 100001 to 103000; articles are K-77-i for the first 20 of every 500 and for
    // each multiple of 997, otherwise M- followed by three times i.
    for (int i = 1; i <= 3000; ++i) {
        const std::int64_t code = 100000 + i;
        // Runs of neighbours with "77", and lone ones thousands apart.
        const std::string article =
            (i % 500 < 20 || i % 997 == 0) ? "K-77-" + std::to_string(i) : "M-" + std::to_string(i * 3);
        products.emplace_back(code, article);
        catalogue.append();
        catalogue.SetFields("PRODUCTID;GOSTPRODUCT", {Value{code}, Value{article}});
        catalogue.post();
    }
    const ArticleIndex many(catalogue);
    // Each query is checked against a brute-force scan that takes the query's key and looks for it
    // as a substring of the code's digits or of the article's key, keeping catalogue order.
    for (const char* typed : {"77", "7-7", "k77", "1000", "3", "99999"}) {
        std::vector<std::int64_t> expected;
        for (const auto& [code, article] : products) {
            const std::string key = articleKey(QString::fromLatin1(typed));
            if (std::to_string(code).find(key) != std::string::npos ||
                articleKey(QString::fromStdString(article)).find(key) != std::string::npos)
                expected.push_back(code);
        }
        // The typed text is printed on failure so the failing query is named.
        EXPECT_EQ(codesOf(many.containing(QString::fromLatin1(typed))), expected) << typed;
    }
}

TEST_F(QuickOrderTest, AnaloguesAreTheOtherProductsOfTheGroupAtTheCustomersPrice) {
    EXPECT_TRUE(index.hasCrossReferences());
    // The analogues of 13 are the other members of group 11, with the product itself left out.
    EXPECT_EQ(codesOf(index.analoguesOf(13)), (std::vector<std::int64_t>{11, 21}));
    EXPECT_TRUE(index.analoguesOf(12).empty()) << "a CROSSID of 0 is no group";
    EXPECT_TRUE(index.analoguesOf(99).empty());

    // With customer type 3 and sale type 1 each analogue is priced at MPRICEPRODUCT: 11 at 100 / 2
    // = 50, 21 at 30 / 2 = 15.
    const std::vector<Analogue> analogues = analoguesOf(13, index, catalogue, 3, 1);
    ASSERT_EQ(analogues.size(), 2u);
    EXPECT_EQ(analogues[0].productId, 11);
    // The article is compared trimmed, so any padding the stored value carries is ignored.
    EXPECT_EQ(analogues[0].product.article.trimmed(), QStringLiteral("83866-205"));
    EXPECT_EQ(analogues[0].product.kind, OrderKind::General);
    EXPECT_DOUBLE_EQ(analogues[0].price, 50) << "the customer's price kind";
    EXPECT_EQ(analogues[1].productId, 21);
    // 21 has OUTLET set to 1, so it is offered as an outlet product.
    EXPECT_EQ(analogues[1].product.kind, OrderKind::Outlet);
    EXPECT_DOUBLE_EQ(analogues[1].price, 15);
    // 12 has CROSSID 0 and so no group to draw analogues from.
    EXPECT_TRUE(analoguesOf(12, index, catalogue, 3, 1).empty());
}

TEST(OrderListText, ReadsEverySeparatorAndPassesOverAHeader) {
    struct Case {
        const char* text;
        std::vector<ListedLine> lines;
    };
    const Case cases[] = {
        {"Артикул\tНаименование\tКол-во\r\n83866-205\tФильтр\t3\r\n\r\n13\t\t2,00\r\n",
         {{2, "83866-205\tФильтр\t3", "83866-205", 3}, {4, "13\t\t2,00", "13", 2}}},
        {"\"ab;12\";\"Колодки \"\"Люкс\"\"\";7\n", {{1, "\"ab;12\";\"Колодки \"\"Люкс\"\"\";7", "ab;12", 7}}},
        {"83866 205   4\nZx-9 1", {{1, "83866 205   4", "83866 205", 4}, {2, "Zx-9 1", "Zx-9", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readOrderList(QString::fromUtf8(c.text)), c.lines);
    }
}

TEST(OrderListText, RefusesTheWholeListWithAClearAnswer) {
    struct Case {
        QString text;
        QString said;
    };
    QString tooLong;
    // Writes one line more than kLongestOrderList, since i runs from 0 through the limit
    // inclusive.
    for (int i = 0; i <= kLongestOrderList; ++i) tooLong += QStringLiteral("%1\t1\n").arg(i);
    const Case cases[] = {
        {QStringLiteral(" \n\t\n"), QStringLiteral("В списке нет строк заказа")},
        {QStringLiteral("Код;Кол-во\n"), QStringLiteral("В списке нет строк заказа")},
        {QStringLiteral("11\t2\n12\t0\n13\t-1\n14\t2,5\n15\tабв\n16\n"),
         QStringLiteral("строка 2: «12\t0»\nстрока 3: «13\t-1»\nстрока 4: «14\t2,5»\nстрока 5: «15\tабв»\n"
                        "строка 6: «16»\nНичего не добавлено.")},
        {tooLong, QStringLiteral("не более 5000 строк")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        try {
            readOrderList(c.text);
            // Reaching here means readOrderList returned instead of throwing RefusedList.
            ADD_FAILURE() << "not refused";
        } catch (const RefusedList& refused) {
            EXPECT_TRUE(refused.message().contains(c.said)) << refused.message().toStdString();
        }
    }
}

TEST(OrderListFile, ReadsUtf8AndWindows1251AndRefusesOtherBytes) {
    test::OrdersHome home;
    const QString text = QStringLiteral("Артикул;Кол-во\r\nЖК-12;3\r\n");
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = home.dataDirectory() + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // The same text written as UTF-8, with three extra leading bytes, and in win1251 must each
    // read back to the identical QString.
    EXPECT_EQ(readOrderListFile(write(QStringLiteral("utf8.csv"), text.toUtf8())), text);
    EXPECT_EQ(readOrderListFile(write(QStringLiteral("bom.csv"), "\xEF\xBB\xBF" + text.toUtf8())), text);
    EXPECT_EQ(readOrderListFile(write(QStringLiteral("cp1251.csv"),
                                      QByteArray::fromStdString(core::win1251::fromQString(text)))),
              text);
    // Each of these byte runs must be refused as a whole; the same file name is rewritten for
    // each.
    for (const QByteArray& bytes :
         {QByteArray("\xFF\xFE\x31\x00\x09\x00", 6), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"),
          QByteArray("\xC0\x98\xC1;1\r\n")}) {
        EXPECT_THROW(readOrderListFile(write(QStringLiteral("other.csv"), bytes)), RefusedList);
    }
    // A file that does not exist is refused the same way rather than read as empty.
    EXPECT_THROW(readOrderListFile(home.dataDirectory() + QStringLiteral("missing.csv")), RefusedList);
}

// A sheet the program wrote: an order saved as a spreadsheet gives its codes
// and quantities by the columns' titles, wherever they stand; a sheet
// without those titles gives its rows as a spreadsheet copies them.
TEST(OrderListFile, ReadsTheSheetsTheProgramWrites) {
    test::OrdersHome home;
    const auto cp1251 = [](const char* text) { return core::win1251::fromQString(QString::fromUtf8(text)); };
    const QString titled = home.dataDirectory() + QStringLiteral("order.xls");
    {
        output::TXLSWriter writer(titled.toStdString());
        writer.WriteBOF();
        writer.WriteCodePage();
        writer.WriteFont("Arial", 10, 0);
        writer.WriteLabel(0, 0, 0, cp1251("Заказ от поставщика"));
        const char* titles[] = {"№", "Код", "Наименование", "Кол-во", "Цена"};
        // Titles go on sheet row 2, the first data row on row 3, and row 5 holds only a code and a
        // quantity, both written as numbers.
        for (int column = 0; column < 5; ++column) writer.WriteLabel(2, column, 0, cp1251(titles[column]));
        writer.WriteNumber(3, 0, 1);
        writer.WriteLabel(3, 1, 0, "13");
        writer.WriteLabel(3, 2, 0, cp1251("Колодки"));
        writer.WriteNumber(3, 3, 7);
        writer.WriteNumber(3, 4, 250.5);
        writer.WriteNumber(5, 1, 11);
        writer.WriteNumber(5, 3, 2.5);
        writer.WriteEOF();
        writer.close();
    }
    EXPECT_EQ(readOrderListFile(titled), QStringLiteral("\n\nКод\tКол-во\n13\t7\n\n11\t2.5"));
    try {
        readOrderList(readOrderListFile(titled));
        ADD_FAILURE() << "a fractional quantity is refused";
    } catch (const RefusedList& refused) {
        EXPECT_TRUE(refused.message().contains(QStringLiteral("строка 6: «11\t2.5»")))
            << refused.message().toStdString();
    }

    const QString plain = home.dataDirectory() + QStringLiteral("list.xls");
    {
        output::TXLSWriter writer(plain.toStdString());
        writer.WriteBOF();
        writer.WriteLabel(0, 0, 0, "83866-205");
        // A tab inside a cell would split the field, and it comes back as a blank; the empty cell
        // at row 1, column 1 leaves an empty field between two tabs.
        writer.WriteLabel(0, 1, 0, cp1251("Фильтр\tмасляный"));
        writer.WriteNumber(0, 2, 3);
        writer.WriteLabel(1, 0, 0, "zx.9");
        writer.WriteNumber(1, 2, 12);
        writer.WriteEOF();
        writer.close();
    }
    EXPECT_EQ(readOrderList(readOrderListFile(plain)),
              (std::vector<ListedLine>{{1, "83866-205\tФильтр масляный\t3", "83866-205", 3},
                                       {2, "zx.9\t\t12", "zx.9", 12}}));

    // The plain sheet's bytes are reused to make damaged copies cut short at different points.
    QFile sheet(plain);
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QByteArray bytes = sheet.readAll();
    const auto write = [&](const QString& name, const QByteArray& content) {
        const QString path = home.dataDirectory() + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    };
    struct Damaged {
        const char* what;
        QByteArray bytes;
        const char* said;
    };
    // Cutting off the last 10 or the last 4 bytes must be reported as damage; the bytes the test
    // calls a workbook get the advice to save the sheet as CSV instead.
    const Damaged damaged[] = {
        {"cut inside a cell", bytes.left(bytes.size() - 10), "поврежден"},
        {"without its end", bytes.left(bytes.size() - 4), "поврежден"},
        {"a workbook", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12),
         "сохраните ее лист как CSV"},
    };
    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.what);
        try {
            readOrderListFile(write(QStringLiteral("damaged.xls"), d.bytes));
            ADD_FAILURE() << "not refused";
        } catch (const RefusedList& refused) {
            EXPECT_TRUE(refused.message().contains(QString::fromUtf8(d.said)))
                << refused.message().toStdString();
        }
    }
}

TEST_F(QuickOrderTest, PreviewsEachLineWithItsPackedQuantityPriceAndSum) {
    // Customer type 3 and sale type 1 price at MPRICEPRODUCT. The lines are 13 by code, the same
    // product by its article spelled another way, an article key shared by 11 and 12, 21 by
    // article, and an unknown name.
    QuickOrder order =
        preview(QStringLiteral("13\t7\nab 12 7\t12\n83866205\t1\nzx.9\t2\nнет такого\t5\n"), 3, 1);
    const std::vector<PreviewLine>& lines = order.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].match, LineMatch::ByCode);
    ASSERT_TRUE(lines[0].product());
    // 7 pieces of 13, which is sold only in whole packs of 6, round up to 2 packs: 12.
    EXPECT_EQ(lines[0].product()->quantity, 12) << "rounded up to whole packs of 6";
    EXPECT_EQ(packingNote(lines[0].listed, *lines[0].product()), QStringLiteral("7 → 12, упаковка 6 шт."));
    EXPECT_DOUBLE_EQ(lines[0].product()->price, 125.25) << "the customer's price kind";
    // 12 × 125.25 = 1503.
    EXPECT_DOUBLE_EQ(lines[0].product()->sum, 1503);
    EXPECT_EQ(lines[1].match, LineMatch::ByArticle);
    EXPECT_EQ(lines[1].product()->quantity, 12);
    // The second line already asked for 12, a whole number of packs, so there is no note.
    EXPECT_TRUE(packingNote(lines[1].listed, *lines[1].product()).isEmpty());
    EXPECT_EQ(lines[2].match, LineMatch::Several);
    EXPECT_EQ(lines[2].offered.size(), 2u);
    // A line matching several products has no product until one is chosen, and it adds nothing to
    // the total.
    EXPECT_EQ(lines[2].product(), nullptr) << "waits for a choice";
    EXPECT_EQ(lines[3].match, LineMatch::ByArticle);
    EXPECT_EQ(lines[3].product()->product.kind, OrderKind::Outlet);
    EXPECT_EQ(lines[4].match, LineMatch::NotFound);

    EXPECT_EQ(order.readyCount(), 3);
    EXPECT_EQ(order.notFoundCount(), 1);
    // The ready lines are the two lines of 13 at 1503 each and 2 × 15 for 21; the unfound line is
    // left out.
    EXPECT_DOUBLE_EQ(order.total(), 1503 + 1503 + 30);
    order.choose(2, 1);
    EXPECT_EQ(order.lines()[2].product()->productId, 12);
    EXPECT_DOUBLE_EQ(order.total(), 1503 + 1503 + 30 + 40);
    EXPECT_EQ(order.notFoundText(), QStringLiteral("нет такого\t5"));
    // Customer type 2 gives PRICEPRODUCT even with sale type 1.
    EXPECT_EQ(preview(QStringLiteral("13\t1"), 2, 1).lines()[0].product()->price, 250.5)
        << "a customer sees the wholesale price whatever the price kind";
}

TEST_F(QuickOrderTest, AddsTheReadyLinesNumberedInOneSave) {
    test::OrdersHome home;
    // One line is already there, with IDD 7, so the added lines are expected to be numbered on
    // from it.
    home.writeLines({{.idd = 7, .productId = 11, .quantity = 1, .cena = 100, .summa = 100}});
    // Default customer and sale type, so prices are the full PRICEPRODUCT; the unfound last line
    // is not added.
    QuickOrder order = preview(QStringLiteral("13\t7\n83866205\t1\nzx9\t2\nнет\t1\n"));
    order.choose(1, 0);
    storage::TStoreTable orders;
    orders.setTableName(home.ordersFile().toStdString());
    orders.setPassword(home.password().toStdString());
    const core::CustomerContext customer{.idPost = 1, .idPok = 5};
    const ::torvix::test::FixedClock clock(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));

    // A single addTo call writes all three ready lines; kinds gathers the order kinds they belong
    // to.
    const QuickOrder::Added added = order.addTo(orders, customer, clock);
    EXPECT_EQ(added.lines, 3);
    EXPECT_EQ(added.kinds, (std::set<OrderKind>{OrderKind::General, OrderKind::Outlet}));
    const std::vector<test::Line> lines = home.readLines();
    ASSERT_EQ(lines.size(), 4u);
    // IDDs 8, 9 and 10 follow the existing 7; 13 is rounded to 12, and 21 is stored with VID 1 as
    // an outlet line.
    const struct {
        std::int64_t idd, productId;
        double quantity, price;
        std::int64_t vid;
    } expected[] = {{8, 13, 12, 250.5, 0}, {9, 11, 1, 100, 0}, {10, 21, 2, 30, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Index 0 is the line written before, so the added ones start at 1.
        const test::Line& line = lines[i + 1];
        EXPECT_EQ(line.idd, expected[i].idd);
        EXPECT_EQ(line.productId, expected[i].productId);
        EXPECT_EQ(line.quantity, expected[i].quantity);
        EXPECT_EQ(line.cena, expected[i].price);
        EXPECT_DOUBLE_EQ(line.summa, expected[i].price * expected[i].quantity);
        EXPECT_EQ(line.vid, expected[i].vid);
        EXPECT_EQ(line.idPost, 1);
        EXPECT_EQ(line.idPok, 5);
        EXPECT_EQ(line.sost, 0);
        EXPECT_EQ(line.idOrd, 0);
        // DATA is set on every added line.
        EXPECT_NE(line.data, 0);
    }
}

}  // namespace
}  // namespace torvix::orders
