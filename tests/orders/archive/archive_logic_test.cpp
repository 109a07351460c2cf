// The orders archive without its window, on real tables: the list's
// grouping and filters, an order's caption, comment and lines, the marks,
// copying marked lines into the current order and deleting an order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "archive_test_home.h"
#include "core/time_stamp.h"
#include "orders/archive/orders_archive.h"
#include "qt_printers.h"

namespace torvix::orders {
namespace {

using test::ArchiveHome;
using test::kCustomer;
using test::kFilter;
using test::kOutletBrush;
using test::kPlug;
using test::kSupplier;
using test::kUnknownProduct;
using test::OrderLine;

// ID_ORD, SOST, DT, DT0 and KOLR of a list entry.
using EntryKey = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>;

// Collects one key per list entry and sorts them, so expectations ignore the list's own order.
// Tuples compare by ID_ORD first, so the drafts (0) come before sent order 77: firstDraft
// {0,5,at(10),…} precedes secondDraft {0,5,at(11),…}, which precedes sent {77,…}. The list's
// cursor is left at eof.
std::vector<EntryKey> listedEntries(OrdersArchive& archive) {
    std::vector<EntryKey> keys;
    storage::TStoreQuery& list = archive.list();
    for (list.first(); !list.eof(); list.next()) {
        const ArchiveEntry e = currentEntry(list);
        keys.emplace_back(e.idOrd, e.sost, e.dt, e.dt0, list.fieldByName("KOLR").asInteger());
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Shows the entry with this order number and first time.
void showEntry(OrdersArchive& archive, std::int64_t idOrd, std::int64_t dt) {
    // showSelectedOrder takes no entry, so the loop first leaves the list's cursor on the matching
    // row.
    storage::TStoreQuery& list = archive.list();
    for (list.first(); !list.eof(); list.next()) {
        const ArchiveEntry e = currentEntry(list);
        if (e.idOrd == idOrd && e.dt == dt) {
            // An ASSERT inside a void helper ends only this helper; the calling test goes on and
            // later checks report on top of this failure.
            ASSERT_TRUE(archive.showSelectedOrder());
            return;
        }
    }
    // Reached only when no row matched, e.g. when the current filter hides that entry.
    FAIL() << "no entry " << idOrd << " from " << dt;
}

// Reads PRODUCTID row by row in the dataset's own order, unsorted, so expected vectors must follow
// that order.
std::vector<std::int64_t> lineCodes(storage::TStoreDataset& lines) {
    std::vector<std::int64_t> codes;
    for (int row = 0; row < lines.recordCount(); ++row)
        lines.readRow(row, [&] { codes.push_back(lines.fieldByName("PRODUCTID").asInteger()); });
    return codes;
}

// Marks are observed only through the FLAG column of the shown lines, row by row.
std::vector<bool> checkColumn(storage::TStoreDataset& lines) {
    std::vector<bool> flags;
    for (int row = 0; row < lines.recordCount(); ++row)
        lines.readRow(row, [&] { flags.push_back(lines.fieldByName("FLAG").asBoolean()); });
    return flags;
}

// Each test gets a fresh ArchiveHome, so the tables written by one test never reach another.
class OrdersArchiveTest : public ::testing::Test {
protected:
    OrdersArchive openArchive(OrderKind kind = OrderKind::General) {
        // The archive is given the home's data module, dialogs and clock, and the window's
        // supplier, customer and kind; kind picks which list is read.
        return OrdersArchive(*home.dm, home.dialogs, home.clock, {kSupplier, kCustomer, kind});
    }

    ArchiveHome home;
};

// A sent order of two lines, two general drafts a second apart, an OUTLET
// order, the current order, and lines of another customer and supplier.
std::vector<OrderLine> mixedOrders() {
    return {
        {.idd = 1,
         .code = kFilter,
         .idOrd = 77,
         .sost = 1,
         .data = ArchiveHome::at(0),
         .dataOtpr = ArchiveHome::at(50)},
        {.idd = 2,
         .code = kPlug,
         .idOrd = 77,
         .sost = 1,
         .data = ArchiveHome::at(3),
         .dataOtpr = ArchiveHome::at(50)},
        {.idd = 3, .code = kFilter, .sost = 5, .data = ArchiveHome::at(10), .dataOtpr = ArchiveHome::at(60)},
        {.idd = 4, .code = kPlug, .sost = 5, .data = ArchiveHome::at(11), .dataOtpr = ArchiveHome::at(61)},
        {.idd = 5, .code = kOutletBrush, .idOrd = 78, .sost = 3, .data = ArchiveHome::at(20), .vid = 1},
        {.idd = 6, .code = kFilter, .sost = 0, .data = ArchiveHome::at(30)},
        {.idd = 7, .code = kFilter, .sost = 5, .data = ArchiveHome::at(10), .customer = 13},
        {.idd = 8, .code = kFilter, .sost = 5, .data = ArchiveHome::at(10), .supplier = 8},
    };
}

TEST_F(OrdersArchiveTest, TheListGroupsTheCustomersOrdersByStateAndKind) {
    home.writeOrders(mixedOrders());
    // The keys give ID_ORD, SOST, DT, DT0 and KOLR, in the order listedEntries builds them.
    const EntryKey sent{77, 1, ArchiveHome::at(0), ArchiveHome::at(3), 2};
    const EntryKey firstDraft{0, 5, ArchiveHome::at(10), ArchiveHome::at(10), 1};
    const EntryKey secondDraft{0, 5, ArchiveHome::at(11), ArchiveHome::at(11), 1};
    const EntryKey outlet{78, 3, ArchiveHome::at(20), ArchiveHome::at(20), 1};
    const struct {
        OrderKind kind;
        int state;
        std::vector<EntryKey> listed;
    } cases[] = {
        {OrderKind::General, 0, {firstDraft, secondDraft, sent}},  // "Все"
        {OrderKind::General, 1, {}},      // "Не отправлен": the list holds no SOST 0
        {OrderKind::General, 2, {sent}},  // "Отправлен"
        {OrderKind::General, 6, {firstDraft, secondDraft}},  // "Архив"
        {OrderKind::Outlet, 0, {outlet}},
        {OrderKind::Outlet, 4, {outlet}},  // "Обработан"
        {OrderKind::Outlet, 2, {}},
    };
    // A new archive for each case, so no earlier state filter carries over.
    for (const auto& c : cases) {
        OrdersArchive archive = openArchive(c.kind);
        archive.open();
        // The state filter is set after open(), on the list just read.
        archive.setStateFilter(c.state);
        // The message names the kind and state, so a failing row of the table can be found.
        EXPECT_EQ(listedEntries(archive), c.listed) << "kind " << vidOf(c.kind) << ", state " << c.state;
    }
}

TEST_F(OrdersArchiveTest, ShowingAnOrderGivesItsCaptionCommentAndLines) {
    home.writeOrders(mixedOrders());
    // Stored with spaces around it; the archive's comment comes back trimmed.
    home.writeComment(77, QStringLiteral("  Отгружено частично  "));
    OrdersArchive archive = openArchive();
    archive.open();
    // Before any entry is shown, the caption is the "none chosen" text and nothing is shown.
    EXPECT_EQ(archive.caption(), QStringLiteral("Заявка не выбрана"));
    EXPECT_FALSE(archive.orderShown());

    showEntry(archive, 77, ArchiveHome::at(0));
    // A sent order's caption gives its number and first time; at(0) prints as 01.12.2026 10:00:00.
    EXPECT_EQ(archive.caption(), QStringLiteral("Строки заявки № 77 от 01.12.2026 10:00:00"));
    EXPECT_EQ(archive.comment(), QStringLiteral("Отгружено частично"));
    EXPECT_EQ(lineCodes(archive.lines()), (std::vector<std::int64_t>{kFilter, kPlug}));

    // A draft has number 0 and is found by its time alone.
    showEntry(archive, 0, ArchiveHome::at(11));
    // A draft's caption has no number, and only order 77 has a comment, so this one is empty.
    EXPECT_EQ(archive.caption(), QStringLiteral("Архив от 01.12.2026 10:00:11"));
    EXPECT_EQ(archive.comment(), QString());
    EXPECT_EQ(lineCodes(archive.lines()), std::vector<std::int64_t>{kPlug}) << "only the draft of its second";

    // Marks all lines, then checks that changing the filter clears the marks in the data module
    // and unshows the order.
    archive.marks().markAll();
    archive.setStateFilter(2);
    EXPECT_TRUE(home.dm->selectedLines().empty()) << "a new filter empties the marks";
    EXPECT_EQ(archive.caption(), QStringLiteral("Заявка не выбрана"));
    EXPECT_FALSE(archive.orderShown());
}

TEST_F(OrdersArchiveTest, MarksFollowTheCheckColumnAndStartEmptyForEachOrder) {
    home.writeOrders({
        {.idd = 1, .code = kFilter, .sost = 5, .data = ArchiveHome::at(0)},
        {.idd = 2, .code = kPlug, .sost = 5, .data = ArchiveHome::at(0)},
        {.idd = 3, .code = kOutletBrush, .sost = 5, .data = ArchiveHome::at(0)},
        {.idd = 4, .code = kFilter, .idOrd = 5, .sost = 1, .data = ArchiveHome::at(0)},
    });
    OrdersArchive archive = openArchive();
    archive.open();
    showEntry(archive, 0, ArchiveHome::at(0));
    // The same lines dataset is kept and read again after another order is shown below.
    storage::TStoreQuery& lines = archive.lines();
    LineMarks& marks = archive.marks();
    using Flags = std::vector<bool>;
    EXPECT_EQ(checkColumn(lines), (Flags{false, false, false}));
    // Trace: toggle(1) gives {f,t,f}; invert gives {t,f,t}; toggle(0) gives {f,f,t}.
    marks.toggle(1);
    EXPECT_EQ(checkColumn(lines), (Flags{false, true, false}));
    marks.invert();
    EXPECT_EQ(checkColumn(lines), (Flags{true, false, true}));
    marks.toggle(0);
    EXPECT_EQ(checkColumn(lines), (Flags{false, false, true}));
    marks.markAll();
    EXPECT_EQ(checkColumn(lines), (Flags{true, true, true}));
    marks.unmarkAll();
    EXPECT_EQ(checkColumn(lines), (Flags{false, false, false}));

    // All marked, then another order shown: its single line starts unmarked and the data module's
    // selection is empty.
    marks.markAll();
    showEntry(archive, 5, ArchiveHome::at(0));
    EXPECT_EQ(checkColumn(lines), Flags{false}) << "another order starts unmarked";
    EXPECT_TRUE(home.dm->selectedLines().empty());
}

// Copy tests start from a four-line draft, including a product missing from the catalogue, and a
// current order (SOST 0) holding the filter.
class CopyingTest : public OrdersArchiveTest {
protected:
    // A draft of four lines, and the current order already holding the filter.
    void SetUp() override {
        // The last line, SOST 0 at at(-100), is the current order; copying the draft's filter
        // overwrites it.
        home.writeOrders({
            {.idd = 1,
             .code = kFilter,
             .amount = 4,
             .sost = 5,
             .data = ArchiveHome::at(0),
             .comment = "в коробке"},
            {.idd = 2, .code = kPlug, .amount = 3, .sost = 5, .data = ArchiveHome::at(0), .tip = 2},
            {.idd = 3, .code = kOutletBrush, .sost = 5, .data = ArchiveHome::at(0)},
            {.idd = 4, .code = kUnknownProduct, .sost = 5, .data = ArchiveHome::at(0)},
            {.idd = 5,
             .code = kFilter,
             .amount = 9,
             .sost = 0,
             .data = ArchiveHome::at(-100),
             .comment = "старое"},
        });
        // Keeps the four draft lines as stored, so the test can check that copying leaves them
        // unchanged.
        draft = home.readLines();
        // Drops the current-order line. The expected list adds it again in its overwritten form,
        // which relies on readLines returning lines in the order written.
        draft.pop_back();
    }

    // The draft's stored lines as read back in SetUp.
    std::vector<test::Line> draft;
};

TEST_F(CopyingTest, MarkedLinesReplaceOrJoinTheCurrentOrderAtTheBasePrice) {
    // Despite sale type 2, the expected prices equal those the home wrote to the catalogue: 100,
    // 12.34567 and 50.
    home.dm->setSaleType(2);  // the customer's catalogue price is the large-wholesale one
    home.dm->vtREFPRODUCT.open();
    OrdersArchive archive = openArchive();
    archive.open();
    showEntry(archive, 0, ArchiveHome::at(0));
    archive.marks().markAll();
    // Counts how often copyMarkedLines calls the follow-up it is given; one call is expected.
    int followed = 0;
    const std::optional<CopyResult> result =
        archive.copyMarkedLines(home.dm->vtREFPRODUCT, [&] { ++followed; });

    ASSERT_TRUE(result);
    EXPECT_EQ(followed, 1);
    // Filter, plug and brush are copied; the unknown product is only reported in the dialog.
    EXPECT_EQ(result->copied, 3);
    EXPECT_EQ(home.dialogs.texts(),
              QStringList{QStringLiteral("Товар с такими кодами 99 отсутствует в ОБЩЕМ прайсе !")});
    // Copied lines are stamped with the home clock's time, not the draft's at(0).
    const std::int64_t now = *core::timeStampOf(home.clock.time);
    std::vector<test::Line> expected = draft;
    // The filter already in the current order with the same type and kind: overwritten, not added to.
    expected.push_back({5, kFilter, QStringLiteral("Фильтр масляный"), 4, 0, kSupplier, kCustomer, 0, 0, now,
                        100, 400, 0, 0.5, QStringLiteral("в коробке"), 0});
    // The plug joins with its type, the catalogue's name trimmed and the price to four decimals.
    expected.push_back({0, kPlug, QStringLiteral("Свеча зажигания"), 3, 2, kSupplier, kCustomer, 0, 0, now,
                        12.3457, 37.0371, 0, 0.1, QString(), 0});
    // The brush is on the OUTLET list, yet found from the general page; the line keeps its kind.
    expected.push_back({0, kOutletBrush, QStringLiteral("Щётка стеклоочистителя"), 1, 0, kSupplier, kCustomer,
                        0, 0, now, 50, 50, 0, 0.3, QString(), 0});
    // Compared in stored order, so the appended lines must come after the draft's.
    const std::vector<test::Line> stored = home.readLines();
    ASSERT_EQ(stored.size(), expected.size());
    // A new line gets a number of its own: the grid shows it, the supplier receives it, marks go by it.
    std::set<std::int64_t> numbers;
    for (const test::Line& line : stored) numbers.insert(line.idd);
    // No stored line has number 0, and the set's size equals the line count, so no number repeats.
    EXPECT_FALSE(numbers.count(0));
    EXPECT_EQ(numbers.size(), stored.size()) << "every line's number is unique";
    // The two new lines' numbers cannot be known beforehand; they are taken from the stored lines
    // before comparing everything else.
    for (std::size_t i = expected.size() - 2; i < expected.size(); ++i) expected[i].idd = stored[i].idd;
    EXPECT_EQ(stored, expected) << "the draft itself stays as it was";
}

// The price list shows what the user's page, column and attribute filters
// let through; a marked product is still found in the whole catalogue.
TEST_F(CopyingTest, TheCataloguesFiltersDoNotHideProductsAndStayAsTheyWere) {
    // The page filter keeps OUTLET=0 codes containing 2, and the record callback rejects the
    // filter, leaving only the plug visible.
    storage::TStoreTable& catalogue = home.dm->vtREFPRODUCT;
    catalogue.open();
    // A code typed in the column's filter and an attribute chosen: only the plug is shown.
    catalogue.setFilter("OUTLET=0 AND PRODUCTID LIKE '*2*'");
    catalogue.OnFilterRecord = [](storage::TStoreDataset& record) {
        return record.fieldByName("PRODUCTID").asInteger() != kFilter;
    };
    catalogue.setFiltered(true);
    ASSERT_EQ(catalogue.recordCount(), 1);
    OrdersArchive archive = openArchive();
    archive.open();
    showEntry(archive, 0, ArchiveHome::at(0));
    archive.marks().markAll();

    // An empty follow-up is passed; copying still goes ahead.
    const std::optional<CopyResult> result = archive.copyMarkedLines(catalogue, {});

    ASSERT_TRUE(result);
    EXPECT_EQ(result->copied, 3);
    // The filter and the brush are hidden by the filters yet copied; only the product absent from
    // the catalogue is missing.
    EXPECT_EQ(result->missingCodes, (QStringList{"99"})) << "only the product that left the catalogue";
    // After the copy, the filter text, the filtered flag, the visible count and the current record
    // are as before.
    EXPECT_EQ(catalogue.filter(), "OUTLET=0 AND PRODUCTID LIKE '*2*'");
    EXPECT_TRUE(catalogue.filtered());
    EXPECT_EQ(catalogue.recordCount(), 1);
    EXPECT_EQ(catalogue.fieldByName("PRODUCTID").asInteger(), kPlug);
}

TEST_F(OrdersArchiveTest, CopiedQuantitiesAreRoundedUpToWholePacksAndListed) {
    // Replaces the constructor's catalogue: the plug's sum below is 3 × 10, not 12.34567, and the
    // filter's name has a trailing space.
    home.writeProducts({
        {kFilter, QStringLiteral("Фильтр масляный "), 100.0, QString(), 0.5, 6, 1},
        {kPlug, QStringLiteral("Свеча зажигания"), 10.0, QString(), 0.1, 10, 0},
    });
    home.writeOrders({
        {.idd = 1, .code = kFilter, .amount = 4, .sost = 5, .data = ArchiveHome::at(0)},
        {.idd = 2, .code = kFilter, .amount = 12, .sost = 5, .data = ArchiveHome::at(0), .tip = 1},
        {.idd = 3, .code = kFilter, .amount = 6.5, .sost = 5, .data = ArchiveHome::at(0), .tip = 2},
        {.idd = 4, .code = kPlug, .amount = 3, .sost = 5, .data = ArchiveHome::at(0)},
        {.idd = 5, .code = kUnknownProduct, .sost = 5, .data = ArchiveHome::at(0)},
    });
    home.dm->vtREFPRODUCT.open();
    OrdersArchive archive = openArchive();
    archive.open();
    showEntry(archive, 0, ArchiveHome::at(0));
    archive.marks().markAll();

    // Filter amounts 4 and 6.5 become 6 and 12. The amount of 12 and the plug's 3 stay as they
    // were, so only two entries are listed.
    const std::optional<CopyResult> result = archive.copyMarkedLines(home.dm->vtREFPRODUCT, {});

    ASSERT_TRUE(result);
    EXPECT_EQ(result->rounded, (std::vector<RoundedQuantity>{{kFilter, "Фильтр масляный", 4, 6},
                                                             {kFilter, "Фильтр масляный", 6.5, 12}}));
    // The missing-product message comes first, then one rounding message; 6.5 is printed with a
    // decimal comma.
    EXPECT_EQ(home.dialogs.texts(),
              (QStringList{QStringLiteral("Товар с такими кодами 99 отсутствует в ОБЩЕМ прайсе !"),
                           QStringLiteral("Количество округлено до целых упаковок:\n"
                                          "1 Фильтр масляный: 4 → 6\n"
                                          "1 Фильтр масляный: 6,5 → 12")}));
    // Only the new SOST 0 lines are kept here, in stored order.
    std::vector<std::pair<double, double>> copied;  // AMOUNTORDER and SUMMA of the new lines
    for (const test::Line& line : home.readLines())
        if (line.sost == 0) copied.emplace_back(line.quantity, line.summa);
    // Sums follow the rounded quantities: 6 × 100 = 600, 12 × 100 = 1200, and the plug's 3 × 10 =
    // 30.
    EXPECT_EQ(copied, (std::vector<std::pair<double, double>>{{6, 600}, {12, 1200}, {12, 1200}, {3, 30}}));
}

// The list shows the orders of the catalogue's kind; products that left
// that catalogue since (a renewal moved them) are reported for it.
// Whichever price list is shown, a marked product in the catalogue is copied
// with the kind its line had; one that left it is named for the list shown.
TEST_F(OrdersArchiveTest, LinesKeepTheirKindAndMissingProductsAreNamedForTheListShown) {
    // One case per kind, each with its catalogue table and the missing-product message naming that
    // list.
    const struct {
        OrderKind kind;
        // A member pointer, so each case picks vtREFPRODUCT or vtOutlet from the same data module.
        storage::TStoreTable core::TdmVelmar::*catalogue;
        QString message;
    } cases[] = {
        {OrderKind::General, &core::TdmVelmar::vtREFPRODUCT,
         QStringLiteral("Товар с такими кодами 99 отсутствует в ОБЩЕМ прайсе !")},
        {OrderKind::Outlet, &core::TdmVelmar::vtOutlet,
         QStringLiteral("Товар с такими кодами 99 отсутствует в прайсе OUTLET !")},
    };
    for (const auto& c : cases) {
        // Each line's number equals its product code; all four share one time, so they form a
        // single draft of the case's kind.
        std::vector<OrderLine> draft;
        for (std::int64_t code : {kFilter, kPlug, kOutletBrush, kUnknownProduct})
            draft.push_back(
                {.idd = code, .code = code, .sost = 5, .data = ArchiveHome::at(0), .vid = vidOf(c.kind)});
        home.writeOrders(draft);
        // Cleared so the dialog texts hold only this case's message.
        home.dialogs.shown.clear();
        // Chooses the catalogue table of this case's kind from the data module.
        storage::TStoreTable& catalogue = (*home.dm).*c.catalogue;
        catalogue.open();
        OrdersArchive archive = openArchive(c.kind);
        archive.open();
        showEntry(archive, 0, ArchiveHome::at(0));
        archive.marks().markAll();
        const std::optional<CopyResult> result = archive.copyMarkedLines(catalogue, {});
        ASSERT_TRUE(result);
        // Three products are found whichever catalogue is open, the brush among them; only the
        // unknown product is missing.
        EXPECT_EQ(result->copied, 3);
        EXPECT_EQ(home.dialogs.texts(), QStringList{c.message});
        for (const test::Line& line : home.readLines())
            if (line.sost == 0) {
                // Each copied line keeps the VID of its draft line, so a copy made from either
                // list stays in its own kind.
                EXPECT_EQ(line.vid, vidOf(c.kind)) << line.productId;
            }
        // Closes the table this case opened.
        catalogue.close();
    }
}

// No entry is shown, so copyMarkedLines returns no result and never calls the follow-up.
TEST_F(CopyingTest, NothingHappensWithoutAnOrderShown) {
    home.dm->vtREFPRODUCT.open();
    OrdersArchive archive = openArchive();
    archive.open();
    bool followed = false;
    EXPECT_FALSE(archive.copyMarkedLines(home.dm->vtREFPRODUCT, [&] { followed = true; }));
    EXPECT_FALSE(followed);
}

class DeletingTest : public OrdersArchiveTest {
protected:
    // DATA of every stored line, in the order readLines returns them.
    std::vector<std::int64_t> storedTimes() {
        std::vector<std::int64_t> times;
        for (const test::Line& line : home.readLines()) times.push_back(line.data);
        return times;
    }
};

TEST_F(DeletingTest, ADraftTakesEveryDraftLineOfItsTimeSpanWithIt) {
    // The general draft's two lines were put aside at the same moment.
    home.writeOrders({
        {.idd = 1, .sost = 5, .data = ArchiveHome::at(0), .dataOtpr = ArchiveHome::at(9)},
        {.idd = 2, .sost = 5, .data = ArchiveHome::at(2), .dataOtpr = ArchiveHome::at(9)},
        // A draft of the other kind within the span goes with it.
        {.idd = 3, .sost = 5, .data = ArchiveHome::at(1), .vid = 1},
        // Outside the span, another state, another customer: kept.
        {.idd = 4, .sost = 5, .data = ArchiveHome::at(3)},
        {.idd = 5, .sost = 0, .data = ArchiveHome::at(1)},
        {.idd = 6, .sost = 5, .data = ArchiveHome::at(1), .customer = 13},
    });
    OrdersArchive archive = openArchive();
    archive.open();
    // The draft entry starts at at(0); its general lines span at(0) to at(2).
    showEntry(archive, 0, ArchiveHome::at(0));

    // Each confirmation takes the next answer; false refuses the deletion and nothing is removed.
    home.dialogs.answers = {false};
    EXPECT_FALSE(archive.deleteSelectedOrder());
    EXPECT_EQ(storedTimes().size(), 6u);

    // The entry is shown again before the second attempt; this time the answer confirms.
    showEntry(archive, 0, ArchiveHome::at(0));
    home.dialogs.answers = {true};
    EXPECT_TRUE(archive.deleteSelectedOrder());
    // Both confirmations asked the same question, once per attempt.
    EXPECT_EQ(home.dialogs.texts(), (QStringList{QStringLiteral("Удалить заявку от 01.12.2026 10:00:00 ?"),
                                                 QStringLiteral("Удалить заявку от 01.12.2026 10:00:00 ?")}));
    // Left: the draft line at at(3), outside the span, and the SOST 0 line and the other
    // customer's line, both at at(1).
    EXPECT_EQ(storedTimes(),
              (std::vector<std::int64_t>{ArchiveHome::at(3), ArchiveHome::at(1), ArchiveHome::at(1)}));
    // Only the at(3) draft is listed now; the SOST 0 line and the other customer's line are not in
    // this list.
    EXPECT_EQ(listedEntries(archive).size(), 1u) << "the list is read again";
    EXPECT_FALSE(archive.orderShown());
}

TEST_F(DeletingTest, ASentOrderGoesWholeWithItsCommentForTheWindowsSupplier) {
    ASSERT_NE(kSupplier, 1);
    home.writeOrders({
        {.idd = 1, .idOrd = 77, .sost = 1, .data = ArchiveHome::at(0)},
        {.idd = 2, .code = kPlug, .idOrd = 77, .sost = 1, .data = ArchiveHome::at(5)},
        {.idd = 3, .idOrd = 78, .sost = 1, .data = ArchiveHome::at(2)},
        {.idd = 4, .idOrd = 77, .sost = 1, .data = ArchiveHome::at(2), .supplier = 1},
    });
    home.writeComment(77, QStringLiteral("к отгрузке"));
    home.writeComment(78, QStringLiteral("ждёт"));
    home.dm->vtOrders.open();  // as the main window keeps it, filtered to the current order
    home.dm->vtOrders.setFilter("VID=0 AND ID_ORD=0 AND SOST=0");
    home.dm->vtOrders.setFiltered(true);
    OrdersArchive archive = openArchive();
    archive.open();
    showEntry(archive, 77, ArchiveHome::at(0));
    home.dialogs.answers = {true};

    // Removes the window supplier's lines of order 77 and its comment; order 78 and the other
    // supplier's 77 line stay.
    EXPECT_TRUE(archive.deleteSelectedOrder());

    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("Удалить заявку № 77 ?")});
    std::vector<std::pair<std::int64_t, std::int64_t>> kept;
    for (const test::Line& line : home.readLines()) kept.emplace_back(line.idOrd, line.data);
    EXPECT_EQ(kept, (std::vector<std::pair<std::int64_t, std::int64_t>>{{78, ArchiveHome::at(2)},
                                                                        {77, ArchiveHome::at(2)}}))
        << "only the lines of the window's supplier";
    EXPECT_EQ(home.commentedOrders(), std::vector<std::int64_t>{78});
    EXPECT_TRUE(home.dm->vtOrders.filtered()) << "the main window's view is given back";
    // No SOST 0 line exists here, so a count of 0 shows the current-order filter is in force
    // again, not every line.
    EXPECT_EQ(home.dm->vtOrders.recordCount(), 0);
}

}  // namespace
}  // namespace torvix::orders
