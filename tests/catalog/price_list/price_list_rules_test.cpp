// The rules the price lists draw and act by: columns, colours and marks,
// keys and clicks, the running line, the current orders' products.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "catalog/price_list/catalogue_columns.h"
#include "catalog/price_list/cell_style.h"
#include "catalog/price_list/current_order_index.h"
#include "catalog/price_list/grid_input.h"
#include "catalog/ticker_lines.h"
#include "core/table_schemas.h"
#include "storage/store_table.h"

namespace torvix::catalog {
namespace {

using storage::Value;

// Although DTP is stored last, the order moves it to index 10 and CENA to index 5, while BRANDID
// ends the list. The titles below keep that order once hidden fields are skipped.
TEST(CatalogueColumns, OrderPutsTheArrivalDateAtPositionTenAndExtraFieldsLast) {
    const QStringList stored = {"PRODUCTID",   "GOSTPRODUCT",  "COUNTRYID",      "GROUPID",
                                "NAMEPRODUCT", "PRICEPRODUCT", "MPRICEPRODUCT",  "LPRICEPRODUCT",
                                "HAVEPRODUCT", "VEIGHT",       "BAMOUNTPRODUCT", "CANSPLITPRODUCT",
                                "SNAMEGROUP",  "SNAMECOUNTRY", "DELTAPRODUCT",   "PRIMENYAEMOST",
                                "OUTLET",      "BRANDID",      "CENA",           "OSTUS",
                                "DTP"};
    const QStringList order = catalogueColumnOrder(stored);
    EXPECT_EQ(order.indexOf("DTP"), 10);
    EXPECT_EQ(order.indexOf("CENA"), 5);
    EXPECT_EQ(order.last(), "BRANDID");
    QStringList shown;
    for (const QString& field : order)
        if (!columnSetupFor(field).hidden) shown << columnSetupFor(field).title;
    EXPECT_EQ(shown, (QStringList{"Код", "Артикул", "Наименование товара", "Цена", "Наличие",
                                  "Дата поступления", "Вес", "Кол-во в упаковке", "Фасовка",
                                  "Товарная группа", "Производитель", "Применяемость"}));
}

TEST(CatalogueColumns, SetupOfSingleFields) {
    // A leading underscore on a known field still finds its setup.
    EXPECT_EQ(columnSetupFor("_PRODUCTID").title, "Код");
    EXPECT_EQ(columnSetupFor("CENA").displayFormat, "0.00");
    EXPECT_EQ(columnSetupFor("VEIGHT").displayFormat, "0.000");
    EXPECT_EQ(columnSetupFor("CANSPLITPRODUCT").valueList, (QStringList{"Необяз", "Обязат"}));
    EXPECT_TRUE(columnSetupFor("HAVEPRODUCT").centred);
    // Lookup ignores case and accepts a suffix such as "_2", and a name differing only in its
    // first letter, as XNAMECOUNTRY, maps to the same title as SNAMECOUNTRY.
    EXPECT_EQ(columnSetupFor("snamegroup_2").title, "Товарная группа");
    EXPECT_EQ(columnSetupFor("XNAMECOUNTRY").title, "Производитель");
    for (const char* hidden : {"DELTAPRODUCT", "COUNTRYID", "OSTUS", "GROUPID", "BRANDID", "CROSSID",
                               "OUTLET", "PRICEPRODUCT", "SOMETHING"})
        EXPECT_TRUE(columnSetupFor(hidden).hidden) << hidden;
    // An unknown field is hidden, but with a leading underscore it is shown.
    EXPECT_FALSE(columnSetupFor("_SOMETHING").hidden);
}

TEST(CatalogueColumns, OnlyStoredFieldsHaveAFilterCell) {
    // CENA, DTP and OSTUS get no filter cell, while stored fields, including ARTICLE, do.
    for (const char* computed : {"CENA", "DTP", "OSTUS"}) EXPECT_FALSE(hasFilterCell(computed)) << computed;
    for (const char* stored : {"PRODUCTID", "NAMEPRODUCT", "ARTICLE", "HAVEPRODUCT", "SNAMEGROUP"})
        EXPECT_TRUE(hasFilterCell(stored)) << stored;
}

TEST(CellStyle, RowColours) {
    const QColor silver(0xC0, 0xC0, 0xC0), yellow(0xFF, 0xFF, 0x00);
    // When the first argument is true the row is silver whatever the second value holds.
    EXPECT_EQ(rowColour(true, 0), silver);
    EXPECT_EQ(rowColour(true, 0x100), silver);  // in the order wins over the promotion
    EXPECT_EQ(rowColour(false, 0x100), yellow);
    // A value without the 0x100 bit and with the first argument false gets no colour at all.
    EXPECT_EQ(rowColour(false, 0xC3), std::nullopt);
}

TEST(CellStyle, PriceMarks) {
    const QString seasonal =
        "00000012340"
        "000"
        "1";  // position 15 is "1"
    const struct {
        std::int64_t delta;
        QString groupId;
        std::vector<GridMark> marks;
    } cases[] = {
        {0x41, "", {GridMark::New}},
        {0x01, seasonal, {GridMark::New}},  // a new seasonal product: no seasonal mark
        {0x42, seasonal, {GridMark::SpecialOffer}},
        {0xC0, "", {GridMark::Raised}},
        {0x80, seasonal, {GridMark::Lowered, GridMark::Seasonal}},
        {0x100, seasonal, {GridMark::Seasonal}},
        {0, "", {}},
    };
    // The delta is streamed into the failure message so a failing row names itself.
    for (const auto& c : cases) EXPECT_EQ(priceMarks(c.delta, c.groupId), c.marks) << c.delta;
}

TEST(CellStyle, CodeMarks) {
    EXPECT_EQ(codeMark(true, false), GridMark::Photo);
    EXPECT_EQ(codeMark(false, true), GridMark::Description);
    EXPECT_EQ(codeMark(true, true), GridMark::PhotoAndDescription);
    // With neither flag set there is no mark.
    EXPECT_EQ(codeMark(false, false), std::nullopt);
}

TEST(GridInput, Keys) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        GridCommand command;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, GridCommand::AddProduct},
        {Qt::Key_Enter, Qt::KeypadModifier, GridCommand::AddProduct},
        {Qt::Key_Return, Qt::ShiftModifier, GridCommand::None},
        {Qt::Key_Return, Qt::ControlModifier, GridCommand::Slide},
        {Qt::Key_F12, Qt::NoModifier, GridCommand::Slide},
        {Qt::Key_F3, Qt::NoModifier, GridCommand::RefreshPhoto},
        {Qt::Key_F, Qt::ControlModifier, GridCommand::Find},
        {Qt::Key_A, Qt::NoModifier, GridCommand::None},
    };
    // Shift+Return does nothing, and a plain letter key gives no command either.
    for (const auto& c : cases) EXPECT_EQ(commandForKey(c.key, c.modifiers), c.command) << c.key;
}

TEST(GridInput, MouseRules) {
    EXPECT_FALSE(doubleClickAddsProduct(0));
    EXPECT_FALSE(doubleClickAddsProduct(1));
    // Of 0, 1 and 2, only 2 makes a double click add the product.
    EXPECT_TRUE(doubleClickAddsProduct(2));

    const std::vector<GridColumn> columns = {{"PRODUCTID", 80}, {"GOSTPRODUCT", 100}, {"NAMEPRODUCT", 300}};
    // With PRODUCTID as the first column, x from 1 to 20 opens the slide, and 0 or 21 does not.
    EXPECT_TRUE(clickOpensSlide(1, columns));
    EXPECT_TRUE(clickOpensSlide(20, columns));
    EXPECT_FALSE(clickOpensSlide(21, columns));
    EXPECT_FALSE(clickOpensSlide(0, columns));
    // When PRODUCTID is not the leftmost column, the same x opens nothing.
    EXPECT_FALSE(
        clickOpensSlide(10, {{"GOSTPRODUCT", 100}, {"NAMEPRODUCT", 300}, {"CENA", 80}, {"PRODUCTID", 80}}));
}

TEST(GridInput, TypeToFindKeepsThePrefixForAMinute) {
    TypeToFind find;
    // The date only anchors the times. What matters is the gap between keys.
    const QDateTime start(QDate(2026, 12, 13), QTime(10, 0));
    EXPECT_EQ(find.type('f', start), "f");
    EXPECT_EQ(find.type('i', start.addSecs(59)), "fi");
    // This key comes 61 seconds after the previous one, more than a minute, so the prefix starts
    // again from "l".
    EXPECT_EQ(find.type('l', start.addSecs(59 + 61)), "l");
}

TEST(Ticker, LinesKeepQuotedSpansAndAddTheCustomerNews) {
    const QString notes = "Скидки!\r\n\r\n\"Новый\r\nсклад\" открыт\nЗвоните";
    // Blank lines are dropped and both CRLF and LF end a line, except inside quotes, where the
    // break stays in the line. The customer news is appended last.
    EXPECT_EQ(tickerLines(notes, "", "Долг!", " "),
              (QStringList{"Скидки!", "\"Новый\r\nсклад\" открыт", "Звоните", "Долг!"}));
    // When the notes hold only line breaks and the news only spaces, there are no lines.
    EXPECT_TRUE(tickerLines("\r\n\n\r", "", "  ", "").isEmpty());
}

TEST(Ticker, EachLinePassesThreeTimes) {
    TickerPasses passes;
    passes.start({"a", "b", "c", "d"});
    // Four lines passing three times each give 12 passes.
    EXPECT_EQ(passes.remaining(), 12);
    int passed = 0;
    while (passes.passEnded()) ++passed;
    EXPECT_EQ(passed, 12);
    EXPECT_EQ(passes.remaining(), 0);
    passes.start({"a", "b"});
    passes.passEnded();
    // After one pass the first line moves to the end.
    EXPECT_EQ(passes.lines(), (QStringList{"b", "a"}));
}

TEST(CurrentOrderIndex, HoldsTheCustomersUnsentLinesOfBothKinds) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Orders.d");
    storage::TStoreTable orders;
    orders.setTableName(file.toStdString());
    orders.setPassword("secret");
    orders.fieldDefs = core::schemas::orders();
    orders.CreateTable();
    orders.open();
    // product, ID_ORD, SOST, ID_POST, ID_POK, VID
    const std::int64_t lines[][6] = {{10, 0, 0, 1, 5, 0}, {11, 0, 0, 1, 5, 1}, {12, 7, 1, 1, 5, 0},
                                     {13, 0, 5, 1, 5, 0}, {14, 0, 0, 1, 6, 0}, {15, 0, 0, 2, 5, 0}};
    for (const auto& l : lines) {
        orders.append();
        orders.SetFields("PRODUCTID;ID_ORD;SOST;ID_POST;ID_POK;VID",
                         {Value(l[0]), Value(l[1]), Value(l[2]), Value(l[3]), Value(l[4]), Value(l[5])});
        orders.post();
    }
    orders.Save();
    orders.close();

    CurrentOrderIndex index;
    // The file is opened with the same password it was created with. The last two arguments are
    // the ID_POST and ID_POK to match.
    index.rebuild(file, "secret", 1, 5);
    EXPECT_TRUE(index.contains(10));
    EXPECT_TRUE(index.contains(11));  // the OUTLET order counts as well
    for (std::int64_t other : {12, 13, 14, 15}) EXPECT_FALSE(index.contains(other)) << other;

    index.rebuild(dir.filePath("missing.d"), "secret", 1, 5);
    // A missing file does not throw, and a rebuild from it keeps nothing of the previous build.
    EXPECT_EQ(index.size(), 0u);
}

}  // namespace
}  // namespace torvix::catalog
