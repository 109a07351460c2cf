// Letter case of Windows-1251 text, value texts and dates.
#include <gtest/gtest.h>

#include <limits>

#include "storage/date_time.h"
#include "storage/value_text.h"
#include "storage/win1251_case.h"
#include "test_support.h"

namespace torvix::storage {
namespace {

using test::cp1251;

TEST(Win1251Case, FoldsLatinAndCyrillicLetters) {
    // Upper-casing covers every Cyrillic letter including Ё and the Latin letters, and leaves the
    // space as it is.
    EXPECT_EQ(win1251::upper(cp1251("абвгдеёжзийклмнопрстуфхцчшщъыьэюя abc")),
              cp1251("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ ABC"));
    EXPECT_EQ(win1251::toLower(0xA8), 0xB8);  // Ё
    EXPECT_EQ(win1251::toUpper('1'), '1');
}

// compare returns -1, 0 or 1, either in alphabetical order ignoring case or in raw byte order.
TEST(Win1251Case, ComparesAlphabeticallyWithoutCase) {
    struct Case {
        std::string a, b;
        int caseless, bytes;
    };
    const Case cases[] = {
        {cp1251("ёж"), cp1251("ЕЖ"), 1, -1},  // Ё after Е; as bytes Ё (0xA8) comes before Е
        {cp1251("Ёж"), cp1251("Жук"), -1, -1},
        {cp1251("фильтр"), cp1251("ФИЛЬТР"), 0, 1},
        {"abc", "ABCD", -1, 1},
        {"", "a", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win1251::compare(c.a, c.b, true), c.caseless) << c.a << " / " << c.b;
        EXPECT_EQ(win1251::compare(c.a, c.b, false), c.bytes) << c.a << " / " << c.b;
    }
}

TEST(ValueText, FormatsNumbersByPattern) {
    struct Case {
        double value;
        const char* pattern;
        std::string text;
    };
    // The decimal separator is a comma. '#' drops trailing zeros while '0' keeps them, and
    // -0.0000001 rounds to "0" with no sign.
    const Case cases[] = {{125, "0.######", "125"},
                          {125.5, "0.######", "125,5"},
                          {1.0 / 3, "0.######", "0,333333"},
                          {-0.0000001, "0.######", "0"},
                          {2.5, "0.00", "2,50"},
                          {1234567.891, "#,##0.00",
                           "1\xA0"
                           "234\xA0"
                           "567,89"},
                          {-5, "0.##", "-5"}};
    for (const Case& c : cases) EXPECT_EQ(formatFloatPattern(c.value, c.pattern), c.text) << c.value;
}

TEST(ValueText, ParsesNumbersWithTheSystemSeparator) {
    double v = 0;
    // Surrounding spaces are skipped and only the comma is accepted, so "1.5" fails.
    EXPECT_TRUE(parseFloat(" 1,5 ", v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_FALSE(parseFloat("1.5", v));
    EXPECT_FALSE(parseFloat("abc", v));
    std::int64_t i = 0;
    EXPECT_TRUE(parseInteger("-42", i));
    EXPECT_EQ(i, -42);
    // Trailing characters make integer parsing fail.
    EXPECT_FALSE(parseInteger("4x", i));
}

TEST(ValueText, DatesAndTimesRoundTrip) {
    std::int32_t day = 0;
    ASSERT_TRUE(parseDate("12.12.2026", day));
    EXPECT_EQ(formatDate(day), "12.12.2026");
    EXPECT_FALSE(parseDate("31.02.2026", day));
    // A zero day number or zero time formats as an empty string.
    EXPECT_EQ(formatDate(0), "");
    std::int32_t ms = 0;
    ASSERT_TRUE(parseTime("23:05:09", ms));
    // Times are in milliseconds: 23:05:09 gives 83109 seconds, or 83109000.
    EXPECT_EQ(ms, (23 * 3600 + 5 * 60 + 9) * 1000);
    EXPECT_EQ(formatTime(0), "");
    double stamp = 0;
    ASSERT_TRUE(parseDateTime("01.01.2000 10:00:00", stamp));
    EXPECT_EQ(formatDateTime(stamp), "01.01.2000 10:00:00");
}

TEST(DateTime, DayNumbersStartAtYearOne) {
    EXPECT_EQ(dayNumberFromCivil(1, 1, 1), 1);
    // kDateDelta is the day number of 30 Dec 1899, and 1 Jan 1970 lies 25569 days after it.
    EXPECT_EQ(dayNumberFromCivil(1899, 12, 30), kDateDelta);
    EXPECT_EQ(dayNumberFromCivil(1970, 1, 1) - kDateDelta, 25569);
    int y, m, d;
    civilFromDayNumber(dayNumberFromCivil(2024, 2, 29), y, m, d);
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{2024, 2, 29}));
    // A stored date-time converts back to the same value, fraction of the day included.
    EXPECT_DOUBLE_EQ(dateTimeFromStoredDateTime(storedDateTimeFromDateTime(45000.25)), 45000.25);
}

TEST(DateTime, ValuesOutsideTheCalendarAreNotDates) {
    // A damaged table or a wild assignment must give an empty date, not undefined behaviour.
    for (double stored : {std::numeric_limits<double>::quiet_NaN(), 1e300, -5.0, 0.0}) {
        // NaN, huge, negative and zero stored values all format as empty.
        EXPECT_EQ(formatDateTime(stored), "") << stored;
    }
    // Conversions of out-of-range values give 0 rather than an arbitrary day or time.
    EXPECT_EQ(storedDateFromDateTime(1e300), 0);
    EXPECT_EQ(storedDateFromDateTime(-1e9), 0);
    EXPECT_EQ(storedTimeFromDateTime(std::numeric_limits<double>::infinity()), 0);
}

}  // namespace
}  // namespace torvix::storage
