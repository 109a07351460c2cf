// Product marks, GROUPID attributes and the values of the computed fields.
#include <gtest/gtest.h>

#include "core/computed_fields.h"
#include "core/product_marks.h"
#include "core/time_stamp.h"
#include "qt_printers.h"

namespace torvix::core {
namespace {

TEST(ProductMarks, FirstBitInTheFixedOrderWins) {
    struct Case {
        std::int64_t delta;
        MarkCode code;
    };
    // The cases give the priority. 0x81 reads as New over Lowered, and 0xC0 as Raised over
    // Lowered. 0x1C0 reads as Promotion over Raised and Lowered, and 0x142 as SpecialOffer over
    // Promotion and Raised. 0x04 holds none of the known bits and reads as None.
    const Case cases[] = {
        {0, MarkCode::None},          {0x80, MarkCode::Lowered},      {0x40, MarkCode::Raised},
        {0x01, MarkCode::New},        {0x02, MarkCode::SpecialOffer}, {0x100, MarkCode::Promotion},
        {0x81, MarkCode::New},        {0xC0, MarkCode::Raised},       {0x142, MarkCode::SpecialOffer},
        {0x1C0, MarkCode::Promotion}, {0x04, MarkCode::None}};
    for (const Case& c : cases) EXPECT_EQ(markCodeOf(c.delta), c.code) << std::hex << c.delta;
}

TEST(GroupAttributes, ReadThePositionsOfTheTrimmedValue) {
    // As the assertions read the trimmed value: characters 1 to 10 are the photo size, the
    // eleventh '1' sets bestseller and the blank twelfth leaves outlet false. The fourteenth is
    // the mark X, the fifteenth '1' sets seasonal, and the stamp runs from the sixteenth on.
    const GroupAttributes full(QStringLiteral("  00001234561 1X1") + QStringLiteral("1797153600  "));
    EXPECT_EQ(full.photoSize(), 123456);
    EXPECT_TRUE(full.bestseller());
    EXPECT_FALSE(full.outlet());
    EXPECT_EQ(full.remoteStockMark(), QStringLiteral("X"));
    EXPECT_TRUE(full.seasonal());
    EXPECT_EQ(full.arrivalStamp(), 1797153600);

    // The 'a' inside the first ten characters makes the photo size 0, while the eleventh '1' still
    // sets bestseller. The value ends before the mark and the stamp, which read as empty and 0.
    const GroupAttributes shortOne(QStringLiteral("00000000a01"));
    EXPECT_EQ(shortOne.photoSize(), 0) << "not a number";
    EXPECT_TRUE(shortOne.bestseller());
    EXPECT_EQ(shortOne.remoteStockMark(), QString());
    EXPECT_EQ(shortOne.arrivalStamp(), 0);
}

TEST(ComputedFields, PriceFollowsTheCustomerAndThePriceType) {
    // Given in the order wholesale, special, large, as in the test home's Product.
    const Prices prices{100, 90, 80};
    // With a first argument of 3 or 4, the price type picks a price by position: 0 gives 100, 1
    // gives 90 and 2 gives 80. A first argument of 2, or a type of −1, falls back to 100.
    EXPECT_EQ(priceFor(3, 0, prices), 100);
    EXPECT_EQ(priceFor(3, 1, prices), 90);
    EXPECT_EQ(priceFor(4, 2, prices), 80);
    EXPECT_EQ(priceFor(0, -1, prices), 100) << "no price type chosen";
    EXPECT_EQ(priceFor(2, 2, prices), 100) << "a representative's customer sees the wholesale price";
}

TEST(ComputedFields, ArrivalShowsOnlyFromTheStartOn) {
    const std::int64_t start = *timeStampOf(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    const std::int64_t tomorrowNoon = *timeStampOf(QDateTime(QDate(2026, 12, 13), QTime(12, 0)));
    const std::int64_t yesterday = *timeStampOf(QDateTime(QDate(2026, 12, 11), QTime(12, 0)));
    // Ten size characters, two flag characters, then '0', the mark X and seasonal '1'; the stamp
    // is appended after them.
    const QString prefix = QStringLiteral("0000000000") + QStringLiteral("00") + QStringLiteral("0X1");
    EXPECT_EQ(arrivalText(prefix + QString::number(tomorrowNoon), start),
              QStringLiteral("13.12.2026 12:00:00"));
    // A stamp earlier than start gives empty text, and so does a value too short to hold a stamp.
    EXPECT_EQ(arrivalText(prefix + QString::number(yesterday), start), QString());
    EXPECT_EQ(arrivalText(QStringLiteral("000000000011"), start), QString());
    EXPECT_EQ(GroupAttributes(prefix + QString::number(tomorrowNoon)).remoteStockMark(), QStringLiteral("X"));
    EXPECT_TRUE(GroupAttributes(prefix + QString::number(tomorrowNoon)).seasonal());
}

TEST(ComputedFields, OrderStatesAndSendingTexts) {
    const QStringList states = {QStringLiteral("Не отправлена"), QStringLiteral("Отправлена"),
                                QStringLiteral("Получено"),      QStringLiteral("Обработано"),
                                QStringLiteral("Отказано"),      QStringLiteral("Архив"),
                                QStringLiteral("Архив")};
    // States 5 and 6 show the same text.
    for (int sost = 0; sost < states.size(); ++sost) EXPECT_EQ(stateText(sost), states[sost]) << sost;
    EXPECT_EQ(sendingText(0, 1), QStringLiteral("Не отправлен"));
    // State 5 reads as not sent even when a stamp is set.
    EXPECT_EQ(sendingText(1797116709, 5), QStringLiteral("Не отправлен")) << "a draft";
    EXPECT_EQ(sendingText(1797116709, 1), QStringLiteral("12.12.2026 23:05:09"));
    EXPECT_EQ(outletText(0), QStringLiteral("Нет"));
    EXPECT_EQ(outletText(1), QStringLiteral("Да"));
}

TEST(ComputedFields, SettlementSplitsTheClosingBalance) {
    struct Case {
        double balance, debt, overpayment;
    };
    // A positive balance becomes an overpayment, a negative one a debt of its magnitude, and zero
    // gives zero for both.
    const Case cases[] = {{0, 0, 0}, {150.5, 0, 150.5}, {-20, 20, 0}};
    for (const Case& c : cases) {
        const Settlement s = settlementOf(c.balance);
        EXPECT_EQ(s.debt, c.debt) << c.balance;
        EXPECT_EQ(s.overpayment, c.overpayment) << c.balance;
    }
}

}  // namespace
}  // namespace torvix::core
