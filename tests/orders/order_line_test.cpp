// The order line dialog's rules without its widgets: packs, prices, the
// line a dialog stands for, and the lines it writes.
#include <gtest/gtest.h>

#include "core/time_stamp.h"
#include "orders/order_line_editor.h"
#include "orders/packing.h"
#include "orders_test_home.h"

namespace torvix::orders::test {
namespace {

// With whole packs, a typed quantity rises to the next multiple of the pack: 7 → 12 and 1 → 6,
// while 6 and 0 stay. Without whole packs, or with a pack of 0, the step is 1 and nothing changes.
// Rounding up from kLargestQuantity stays at 2147483646, which is 6 × 357913941.
TEST(Packing, OKRoundsUpToWholePacks) {
    const struct {
        bool wholePacks;
        int pack;
        std::int64_t typed;
        std::int64_t stored;
    } cases[] = {
        {true, 6, 7, 12},
        {true, 6, 6, 6},
        {true, 6, 0, 0},
        {true, 6, 1, 6},
        {false, 6, 7, 7},
        {true, 0, 5, 5},  // a pack of no pieces steps by one
        {true, 6, kLargestQuantity, 2147483646},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundedUpToSteps(c.typed, spinStepOf(c.wholePacks, c.pack)), c.stored)
            << c.wholePacks << " " << c.pack << " " << c.typed;
}

// The float version also rounds fractions up: 2.5 → 6 and 12.5 → 18. It leaves 0 and negative
// quantities as they are and applies no rule without whole packs or with a pack of 0. A huge 1e12
// is capped at 2147483646.
TEST(Packing, QuantitiesFromFilesAndTheArchiveAreRoundedUpToWholePacks) {
    const struct {
        bool wholePacks;
        int pack;
        double quantity;
        double stored;
    } cases[] = {
        {true, 6, 7, 12},
        {true, 6, 12, 12},
        {true, 6, 2.5, 6},
        {true, 6, 12.5, 18},
        {true, 6, 0, 0},
        {true, 6, -3, -3},
        {false, 6, 7, 7},
        {false, 6, 2.5, 2.5},
        {true, 0, 2.5, 2.5},  // a pack of no pieces gives no rule
        {true, 6, 1e12, 2147483646},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundedUpToWholePacks(c.quantity, c.wholePacks, c.pack), c.stored)
            << c.wholePacks << " " << c.pack << " " << c.quantity;
}

// A page key moves the quantity by one pack: 5 → 11 going up, and 5 → 0 going down, where 5 − 6
// would fall below zero. A pack of 0 moves by 1, and near the top the result stops at
// kLargestQuantity.
TEST(Packing, PageKeysMoveByAPackWithinTheRange) {
    EXPECT_EQ(pagedQuantity(5, 6, true), 11);
    EXPECT_EQ(pagedQuantity(5, 6, false), 0);
    EXPECT_EQ(pagedQuantity(0, 0, true), 1);
    EXPECT_EQ(pagedQuantity(kLargestQuantity - 2, 6, true), kLargestQuantity);
}

// The product is rounded to four decimals: 7 × 1.23456 = 8.64192 gives 8.6419, and 3 × 0.33333 =
// 0.99999 gives 1.0.
TEST(LineSum, IsRoundedToTheCurrencysFourDecimals) {
    EXPECT_EQ(lineSum(7, 1.23456), 8.6419);
    EXPECT_EQ(lineSum(3, 0.33333), 1.0);
    EXPECT_EQ(lineSum(12, 100.5), 1206.0);
}

class OrderLine : public OrdersFixture {
protected:
    // The name is padded with spaces so tests can check that the caption and the written name come
    // out trimmed. The kind can be chosen per call.
    OrderLineInputs inputsFor(std::int64_t productId, OrderKind kind = OrderKind::General) const {
        for (const Product& p : defaultProducts()) {
            if (p.id != productId) continue;
            return OrderLineInputs{0,
                                   1,
                                   5,
                                   p.id,
                                   0,
                                   QStringLiteral("  ") + p.name + QStringLiteral(" "),
                                   p.availability,
                                   p.weight,
                                   kind,
                                   QString()};
        }
        return {};
    }

    // One editor per test over the fixture's data module and clock. Each test calls prepare before
    // write, and write acts on the line that prepare set up.
    OrderLineEditor editor{*dm, clock};
};

// The price depends on the customer's type and the sale type. For type 0, sale types 0, 1 and 2
// give 100.5, 90.45 and 80.4, that is 100.5 × 0.9 and 100.5 × 0.8 for the last two. Type 2 with
// sale type 1 keeps the full 100.5.
TEST_F(OrderLine, ANewLineStartsAtOneWithThePriceOfTheCustomersCategory) {
    showOrder(OrderKind::General);
    const struct {
        int customerType;
        int saleType;
        double price;
    } cases[] = {{0, 0, 100.5}, {0, 1, 90.45}, {0, 2, 80.4}, {2, 1, 100.5}};
    for (const auto& c : cases) {
        dm->customer().type = c.customerType;
        dm->setSaleType(c.saleType);
        const OrderLineForm& form = editor.prepare(inputsFor(101), 0, 1);
        EXPECT_EQ(form.price, c.price) << c.customerType << " " << c.saleType;
        EXPECT_EQ(form.caption, QStringLiteral("Фильтр масляный"));
        EXPECT_EQ(form.header, QStringLiteral("Новая строка заявки"));
        EXPECT_FALSE(form.existingLine);
        EXPECT_EQ(form.quantity, 1);
        EXPECT_EQ(form.spinStep, 6);
        EXPECT_FALSE(form.onOrderNote);
    }
    OrderLineInputs deliveredToOrder = inputsFor(102);
    // An availability of " Заказ ", spaces included, still turns the note on. Product 102 has a
    // pack of 10 yet steps by 1.
    deliveredToOrder.availability = QStringLiteral(" Заказ ");
    const OrderLineForm& onOrder = editor.prepare(deliveredToOrder, 0, 1);
    EXPECT_TRUE(onOrder.onOrderNote);
    EXPECT_EQ(onOrder.spinStep, 1) << "sold singly";
    EXPECT_EQ(onOrder.packQuantity, 10);
}

// With arguments 1, 2 the page decides the kind: the header reads OUTLET and kind() is Outlet
// although the inputs say General. With 0, 1 the inputs' Outlet kind is used. With 1, 1 the header
// is the general one despite Outlet inputs.
TEST_F(OrderLine, FromAnOrderGridTheKindIsTheOrderPages) {
    EXPECT_EQ(editor.prepare(inputsFor(201, OrderKind::General), 1, 2).header,
              QStringLiteral("Новая строка заявки OUTLET"));
    EXPECT_EQ(editor.kind(), OrderKind::Outlet);
    EXPECT_EQ(editor.prepare(inputsFor(201, OrderKind::Outlet), 0, 1).header,
              QStringLiteral("Новая строка заявки OUTLET"));
    EXPECT_EQ(editor.prepare(inputsFor(201, OrderKind::Outlet), 1, 1).header,
              QStringLiteral("Новая строка заявки"));
}

TEST_F(OrderLine, AProductAlreadyInTheOrderEditsItsLine) {
    const Line existing{.idd = 7,
                        .productId = 101,
                        .name = QStringLiteral("Фильтр масляный"),
                        .quantity = 12,
                        .cena = 99,
                        .summa = 1188,
                        .comment = QStringLiteral("срочно")};
    Line otherKind = existing;
    otherKind.idd = 8;
    otherKind.productId = 103;
    otherKind.vid = 1;
    Line firstLine = otherKind;
    firstLine.idd = 1;
    firstLine.vid = 0;
    firstLine.tip = 1;
    home.writeLines({firstLine, existing, otherKind});
    showOrder(OrderKind::General);
    dm->vtOrders.last();
    const std::string filter = dm->vtOrders.filter();

    const OrderLineForm& found = editor.prepare(inputsFor(101), 0, 1);
    EXPECT_TRUE(found.existingLine);
    EXPECT_EQ(found.header, QStringLiteral("Строка заявки № 7"));
    EXPECT_EQ(found.quantity, 12);
    EXPECT_EQ(found.comment, QStringLiteral("срочно"));
    EXPECT_EQ(dm->vtOrders.filter(), filter);
    EXPECT_TRUE(dm->vtOrders.filtered());
    EXPECT_EQ(dm->vtOrders.recNo(), 2) << "back on the row the grid stood on";

    EXPECT_FALSE(editor.prepare(inputsFor(103), 0, 1).existingLine) << "103 is in the OUTLET order only";
    OrderLineInputs byNumber = inputsFor(103);
    byNumber.idd = 8;
    EXPECT_EQ(editor.prepare(byNumber, 2, 2).header, QStringLiteral("Строка заявки OUTLET № 8"));
}

TEST_F(OrderLine, InsertingWritesTheWholeLine) {
    home.writeLines({Line{.idd = 41, .productId = 103, .sost = 5}});
    showOrder(OrderKind::General);
    editor.prepare(inputsFor(101), 0, 1);
    editor.write(WriteMode::Insert, 12, 0, QStringLiteral("  позвонить  "));

    const std::vector<Line> lines = home.readLines();
    ASSERT_EQ(lines.size(), 2u);
    const Line expected{.idd = 42,
                        .productId = 101,
                        .name = QStringLiteral("Фильтр масляный"),
                        .quantity = 12,
                        .idPost = 1,
                        .idPok = 5,
                        .data = *core::timeStampOf(clock.time),
                        .cena = 100.5,
                        .summa = 1206,
                        .ves = 0.5,
                        .comment = QStringLiteral("позвонить"),
                        .vid = 0};
    EXPECT_EQ(lines[1], expected);
}

// Only quantity, price, sum, weight and comment change: 18, the current 100.5, 18 × 100.5 = 1809,
// 0.5, and the trimmed comment. The idd, the name and DATA 1000 are kept.
TEST_F(OrderLine, UpdatingRewritesQuantityPriceSumWeightAndCommentOnly) {
    Line existing{.idd = 7,
                  .productId = 101,
                  .name = QStringLiteral("Фильтр масляный"),
                  .quantity = 12,
                  .data = 1000,
                  .cena = 99,
                  .summa = 1188,
                  .ves = 0.4,
                  .comment = QStringLiteral("срочно")};
    home.writeLines({existing});
    showOrder(OrderKind::General);
    editor.prepare(inputsFor(101), 0, 1);
    editor.write(WriteMode::Update, 18, 0, QStringLiteral(" завтра "));

    existing.quantity = 18;
    existing.cena = 100.5;  // today's price, so that price × quantity is the sum
    existing.summa = 1809;
    existing.ves = 0.5;
    existing.comment = QStringLiteral("завтра");
    EXPECT_EQ(home.readLines(), std::vector<Line>{existing}) << "DATA stays";
}

// The line is deleted and saved between prepare and write, so the update finds no line and does
// not recreate it.
TEST_F(OrderLine, ALineGoneBeforeItIsUpdatedIsNotWritten) {
    home.writeLines({Line{.idd = 7, .productId = 101, .quantity = 12}});
    showOrder(OrderKind::General);
    editor.prepare(inputsFor(101), 0, 1);
    dm->vtOrders.first();
    dm->vtOrders.deleteRecord();
    dm->vtOrders.Save();

    editor.write(WriteMode::Update, 18, 0, QString());
    EXPECT_TRUE(home.readLines().empty());
}

// A clock time the stamp cannot hold makes write throw std::range_error, and the table stays
// empty.
TEST_F(OrderLine, AStampOutOfRangeIsAnError) {
    showOrder(OrderKind::General);
    editor.prepare(inputsFor(101), 0, 1);
    clock.time = QDateTime(QDate(2040, 1, 1), QTime(0, 0));
    EXPECT_THROW(editor.write(WriteMode::Insert, 6, 0, QString()), std::range_error);
    EXPECT_TRUE(home.readLines().empty());
}

}  // namespace
}  // namespace torvix::orders::test
