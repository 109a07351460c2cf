// The filter text a catalogue grid's filter row stands for, and what the
// engine makes of it.
#include "catalog/filters/column_filter_text.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "storage/store_error.h"
#include "storage/store_table.h"

namespace torvix::catalog {
namespace {

// The pick list for CANSPLITPRODUCT: the cases below show its second entry giving '1' in the
// filter text, and a text not found in it giving '-1'.
const QStringList kPackaging = {QStringLiteral("Необяз"), QStringLiteral("Обязат")};

// The field name is read as Latin-1 because every field name here is ASCII. The cell text is read
// as UTF-8 so that Cyrillic survives. The pick list is moved in and stays empty unless a case
// passes one.
FilterColumn column(const char* field, const char* expression, QStringList pickList = {}) {
    return {QString::fromLatin1(field), QString::fromUtf8(expression), std::move(pickList)};
}

// One row of the table below. The page flag, the filter row's columns and the caller go in, and
// text is the whole string columnFilterText must return. The value what only labels a failure.
struct TextCase {
    const char* what;
    bool outletPage;
    std::vector<FilterColumn> columns;
    FilterCaller caller;
    const char* text;
};

// Read together, the cases show these rules. The page flag alone gives the leading OUTLET=0 or
// OUTLET=1. Empty or blank cells add nothing. Texts are trimmed, but a pick list is searched with
// the raw text. Only a leading % becomes *, and a * is added only on an end that lacks one. A
// leading = passes the rest through as the comparison. Apostrophes go in as typed. CENA is skipped
// only when the caller is Grid.
TEST(ColumnFilterText, BuildsOneConditionPerExpressionInColumnOrder) {
    const std::vector<TextCase> cases = {
        {"name and article on the general page",
         false,
         {column("PRODUCTID", ""), column("GOSTPRODUCT", "%2101"), column("NAMEPRODUCT", "ваз")},
         FilterCaller::Grid,
         "OUTLET=0 AND GOSTPRODUCT LIKE '*2101*' AND NAMEPRODUCT LIKE '*ваз*'"},
        {"packaging chosen on the OUTLET page",
         true,
         {column("NAMEPRODUCT", " "), column("CANSPLITPRODUCT", "Обязат", kPackaging)},
         FilterCaller::Grid,
         "OUTLET=1 AND CANSPLITPRODUCT = '1'"},
        {"a text not in the pick list",
         false,
         {column("CANSPLITPRODUCT", "Любая", kPackaging)},
         FilterCaller::Grid,
         "OUTLET=0 AND CANSPLITPRODUCT = '-1'"},
        {"the pick list is searched with the untrimmed text",
         false,
         {column("CANSPLITPRODUCT", "Необяз ", kPackaging)},
         FilterCaller::Grid,
         "OUTLET=0 AND CANSPLITPRODUCT = '-1'"},
        {"an empty row",
         true,
         {column("PRODUCTID", ""), column("NAMEPRODUCT", "   ")},
         FilterCaller::Grid,
         "OUTLET=1"},
        {"no columns", false, {}, FilterCaller::FilterWindow, "OUTLET=0"},
        {"blanks around the text go",
         false,
         {column("NAMEPRODUCT", "  ваз 2101 ")},
         FilterCaller::Grid,
         "OUTLET=0 AND NAMEPRODUCT LIKE '*ваз 2101*'"},
        {"a lone star stays",
         false,
         {column("NAMEPRODUCT", "*")},
         FilterCaller::Grid,
         "OUTLET=0 AND NAMEPRODUCT LIKE '*'"},
        {"a lone percent becomes the star",
         false,
         {column("NAMEPRODUCT", "%")},
         FilterCaller::Grid,
         "OUTLET=0 AND NAMEPRODUCT LIKE '*'"},
        {"only the leading percent is replaced",
         false,
         {column("NAMEPRODUCT", "%abc%")},
         FilterCaller::Grid,
         "OUTLET=0 AND NAMEPRODUCT LIKE '*abc%*'"},
        {"stars already there are not doubled",
         false,
         {column("NAMEPRODUCT", "*abc"), column("GOSTPRODUCT", "abc*"), column("SNAMEGROUP", "a*c")},
         FilterCaller::Grid,
         "OUTLET=0 AND NAMEPRODUCT LIKE '*abc*' AND GOSTPRODUCT LIKE '*abc*' AND SNAMEGROUP LIKE '*a*c*'"},
        {"a number column is searched by its text",
         false,
         {column("PRODUCTID", "120")},
         FilterCaller::Grid,
         "OUTLET=0 AND PRODUCTID LIKE '*120*'"},
        {"an equals sign gives the user's own comparison",
         false,
         {column("BAMOUNTPRODUCT", " =10 "), column("NAMEPRODUCT", "=abc")},
         FilterCaller::Grid,
         "OUTLET=0 AND BAMOUNTPRODUCT =10 AND NAMEPRODUCT =abc"},
        {"apostrophes are not doubled",
         false,
         {column("NAMEPRODUCT", "д'Артаньян")},
         FilterCaller::Grid,
         "OUTLET=0 AND NAMEPRODUCT LIKE '*д'Артаньян*'"},
        {"the price column adds nothing from the grid",
         false,
         {column("CENA", "100"), column("NAMEPRODUCT", "ваз")},
         FilterCaller::Grid,
         "OUTLET=0 AND NAMEPRODUCT LIKE '*ваз*'"},
        {"from the filter window every column counts",
         false,
         {column("CENA", "100"), column("NAMEPRODUCT", "ваз")},
         FilterCaller::FilterWindow,
         "OUTLET=0 AND CENA LIKE '*100*' AND NAMEPRODUCT LIKE '*ваз*'"},
    };
    // A fresh AttributeFilter is made for each case, because columnFilterText can change its slots
    // (the next test checks this) and one case must not leave state for the next.
    for (const TextCase& c : cases) {
        AttributeFilter attributes;
        EXPECT_EQ(columnFilterText(c.outletPage, c.columns, c.caller, attributes), QString::fromUtf8(c.text))
            << c.what;
    }
}

// Slots as the filter window leaves them with these boxes ticked.
AttributeFilter afterWindow(std::initializer_list<AttributeBox> ticked) {
    // The filter starts at its default state and gets a full set of box states in one applyBoxes
    // call. Boxes not listed stay false because BoxStates is value-initialised by {}.
    AttributeFilter filter;
    BoxStates boxes{};
    // The enum value is the index into the box array.
    for (AttributeBox box : ticked) boxes[static_cast<int>(box)] = true;
    filter.applyBoxes(boxes);
    return filter;
}

// Collects all kSlotCount slots in order, so a whole state is compared in one EXPECT_EQ and a
// failure prints every slot.
std::vector<int> slotsOf(const AttributeFilter& filter) {
    std::vector<int> slotValues;
    for (int i = 0; i < AttributeFilter::kSlotCount; ++i) slotValues.push_back(filter.slot(i));
    return slotValues;
}

// Traced from the cases: afterWindow({}) leaves slot 0 at 255 and slots 1 to 9 at 254, which is
// what the FilterWindow case and the case without CENA report. A Grid caller whose columns include
// CENA raises slots 1 to 5 to 255 and leaves 6 to 9 at 254. A ticked box keeps that raise from
// happening. A reset filter already holds 255 in all ten slots.
TEST(ColumnFilterText, ThePriceColumnDropsPriceKindsTheWindowDidNotMakeActive) {
    const std::vector<FilterColumn> withPrice = {column("NAMEPRODUCT", ""), column("CENA", "")};
    const std::vector<FilterColumn> withoutPrice = {column("NAMEPRODUCT", "")};
    struct Case {
        const char* what;
        AttributeFilter filter;
        // A reference to withPrice or withoutPrice, which both outlive cases, so the column lists
        // are not copied into each case.
        const std::vector<FilterColumn>& columns;
        FilterCaller caller;
        std::vector<int> slotValues;
    };
    const std::vector<Case> cases = {
        {"the window set no attribute",
         afterWindow({}),
         withPrice,
         FilterCaller::Grid,
         {255, 255, 255, 255, 255, 255, 254, 254, 254, 254}},
        {"the window's attributes are active",
         afterWindow({AttributeBox::PriceLowered}),
         withPrice,
         FilterCaller::Grid,
         {254, 254, 0, 254, 254, 254, 254, 254, 254, 254}},
        {"the window itself applies",
         afterWindow({}),
         withPrice,
         FilterCaller::FilterWindow,
         {255, 254, 254, 254, 254, 254, 254, 254, 254, 254}},
        {"a grid without the price column",
         afterWindow({}),
         withoutPrice,
         FilterCaller::Grid,
         {255, 254, 254, 254, 254, 254, 254, 254, 254, 254}},
        {"after a reset",
         AttributeFilter(),
         withPrice,
         FilterCaller::Grid,
         {255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
    };
    // Each case is taken by value, because cases is const and columnFilterText needs a filter it
    // can change. Every run works on its own copy.
    for (Case c : cases) {
        // Only the slots are checked here, so the returned text is dropped. The page flag does not
        // matter for this test.
        columnFilterText(false, c.columns, c.caller, c.filter);
        EXPECT_EQ(slotsOf(c.filter), c.slotValues) << c.what;
    }
}

// The texts are set on a real catalogue as the main window sets them.
class FilterTextOnTheEngine : public ::testing::Test {
protected:
    // Makes product.d in the temporary directory with the catalogue schema and posts four records.
    // The tests read the open table directly, so nothing is saved to disk.
    void SetUp() override {
        table.setTableName(dir.filePath("product.d").toStdString());
        table.fieldDefs = core::schemas::catalogue();
        table.CreateTable();
        table.open();
        // Each test text picks out one row. Row 1 alone has "ваз" (in any case) in its name and
        // 2101 in its article, because row 2's article is 2105. Row 3 alone has both flags at 1.
        // Row 4's name holds an apostrophe.
        const std::tuple<int, const char*, const char*, int, int> rows[] = {
            {1, "Амортизатор ВАЗ-2101", "2101-2905402", 1, 0},
            {2, "Фильтр масляный ваз", "2105-1012005", 0, 0},
            {3, "Свеча зажигания", "А17ДВР", 1, 1},
            {4, "Д'Артаньян: ремкомплект", "2101", 0, 0},
        };
        for (const auto& [id, name, article, split, outlet] : rows) {
            table.append();
            table.fieldByName("PRODUCTID").setInteger(id);
            // Text fields hold Windows-1251 bytes, so each UTF-8 literal passes through QString
            // and the codec before it is stored.
            table.fieldByName("NAMEPRODUCT").setString(core::win1251::fromQString(QString::fromUtf8(name)));
            table.fieldByName("GOSTPRODUCT")
                .setString(core::win1251::fromQString(QString::fromUtf8(article)));
            table.fieldByName("CANSPLITPRODUCT").setInteger(split);
            table.fieldByName("OUTLET").setInteger(outlet);
            table.post();
        }
    }

    // Filtering is switched off and the filter text cleared before the new text is set. So if
    // setFilter throws, the table is left unfiltered with an empty filter, and the next call
    // starts clean. The text is encoded to Windows-1251 so that its Cyrillic compares with the
    // stored bytes.
    void applyText(const QString& text) {
        table.setFiltered(false);
        table.setFilter("");
        table.setFilter(core::win1251::fromQString(text));
        table.setFiltered(true);
    }

    // Walks from first() to eof() over the records the current filter lets through and collects
    // their PRODUCTID in table order.
    std::vector<std::int64_t> shown() {
        std::vector<std::int64_t> ids;
        for (table.first(); !table.eof(); table.next())
            ids.push_back(table.fieldByName("PRODUCTID").asInteger());
        return ids;
    }

    // dir is declared before table, so it is destroyed after it: members are destroyed in reverse
    // order, and the directory still exists while the table closes.
    QTemporaryDir dir;
    storage::TStoreTable table;
    // Left at its default state. It is only there because columnFilterText takes a filter.
    AttributeFilter attributes;
};

// The first text needs both conditions. "ваз" also matches "ВАЗ-2101", so the engine's LIKE
// ignores letter case, and row 2 drops out on its article. OUTLET=1 with CANSPLITPRODUCT = '1'
// leaves only row 3. The =2 text becomes PRODUCTID =2.
TEST_F(FilterTextOnTheEngine, TheTextsNarrowTheCatalogueWithoutLetterCase) {
    applyText(columnFilterText(false, {column("NAMEPRODUCT", "ваз"), column("GOSTPRODUCT", "%2101")},
                               FilterCaller::Grid, attributes));
    EXPECT_EQ(shown(), (std::vector<std::int64_t>{1}));
    applyText(columnFilterText(true, {column("CANSPLITPRODUCT", "Обязат", kPackaging)}, FilterCaller::Grid,
                               attributes));
    EXPECT_EQ(shown(), (std::vector<std::int64_t>{3}));
    applyText(columnFilterText(false, {column("PRODUCTID", "=2")}, FilterCaller::Grid, attributes));
    EXPECT_EQ(shown(), (std::vector<std::int64_t>{2}));
}

TEST_F(FilterTextOnTheEngine, ATextTheEngineRefusesThrowsItsErrorToTheCaller) {
    // Each text is one the engine refuses. As the first test shows, the apostrophe goes into the
    // quoted pattern undoubled, a lone = leaves "NAMEPRODUCT =" with nothing after it, and =abc
    // compares the field with a bare word.
    for (const char* expression : {"Д'Артаньян", "=", "=abc"}) {
        const QString text =
            columnFilterText(false, {column("NAMEPRODUCT", expression)}, FilterCaller::Grid, attributes);
        EXPECT_THROW(applyText(text), storage::StoreError) << expression;
        // The catalogue is still there, and the next good text applies.
        applyText(
            columnFilterText(false, {column("NAMEPRODUCT", "артаньян")}, FilterCaller::Grid, attributes));
        // "артаньян" in lower case finds row 4's "Д'Артаньян" because case is ignored. Applying it
        // works because applyText had already cleared the refused text before the throw.
        EXPECT_EQ(shown(), (std::vector<std::int64_t>{4})) << expression;
    }
}

}  // namespace
}  // namespace torvix::catalog
