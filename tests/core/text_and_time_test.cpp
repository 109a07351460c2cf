// The Windows-1251 codec, time stamps and the engine's locale.
#include <gtest/gtest.h>

#include <QLocale>

#include "core/table_error.h"
#include "core/text_locale.h"
#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "qt_printers.h"
#include "storage/store_error.h"
#include "storage/value_text.h"

namespace torvix::core {
namespace {

TEST(Win1251Codec, ConvertsEveryByteBothWays) {
    // Every byte value is round-tripped through QString.
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;  // unassigned in the code page
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(win1251::fromQString(win1251::toQString(byte)), byte) << b;
    }
    EXPECT_EQ(win1251::fromQString(QStringLiteral("Ёж «КВТ» №5 €")),
              "\xA8\xE6 \xAB\xCA\xC2\xD2\xBB \xB9"
              "5 \x88");
    EXPECT_EQ(win1251::toQString("\xCF\xF0\xE8\xE2\xE5\xF2"), QStringLiteral("Привет"));
    // Each character the code page lacks becomes one "?".
    EXPECT_EQ(win1251::fromQString(QStringLiteral("日本")), "??");
}

// UTF-8 goes straight to the code page for the usual text; whatever the
// bytes, the result is the one a QString between would give.
TEST(Win1251Codec, ReadsUtf8AsThroughAQString) {
    std::string everyCharacter;
    // Bytes 1 to 255; the zero byte is left out.
    for (int b = 1; b < 256; ++b) everyCharacter += static_cast<char>(b);
    // The UTF-8 input is built through QString, so it covers each character the code page maps.
    const std::string asUtf8 = win1251::toQString(everyCharacter).toUtf8().toStdString();
    const std::string cases[] = {
        asUtf8,
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 1-2",  // Привет
        "\xE2\x82\xAC \xD0\xAF",                                 // € and a three-byte sequence
        "\xF0\x9F\x98\x80",                                      // outside the basic plane
        "\x80 lone trail",
        "overlong \xC0\x80 \xC1\xBF",
        "cut at the end \xD0",
        "\xD0 no trail",
        "\xED\xA0\x80 surrogate",
        "",
    };
    for (const std::string& utf8 : cases) {
        // For valid and broken UTF-8 alike, fromUtf8 must give what decoding to QString and then
        // encoding to the code page gives.
        EXPECT_EQ(win1251::fromUtf8(utf8), win1251::fromQString(QString::fromUtf8(utf8.data(), utf8.size())))
            << utf8;
    }
    // everyCharacter starts at byte 1, so index 0x97 holds byte 0x98: the first 0x97 characters
    // are bytes 1 to 0x97, "?" stands for 0x98, and bytes 0x99 onward follow.
    EXPECT_EQ(win1251::fromUtf8(asUtf8), everyCharacter.substr(0, 0x97) + "?" + everyCharacter.substr(0x98))
        << "every character of the code page but the unassigned 0x98";
}

// The engine names paths in UTF-8 and fields as the tables hold them.
TEST(EngineErrorReason, ReadsUtf8PathsAndWindows1251Names) {
    // toStdString gives UTF-8, the form the engine uses for paths.
    const std::string path = QStringLiteral("Не удалось открыть /дом/Заказы.d").toStdString();
    EXPECT_EQ(core::errorReason(storage::StoreError(path)),
              QStringLiteral("Не удалось открыть /дом/Заказы.d"));
    // The field name is Windows-1251 bytes inside otherwise ASCII text, and errorReason still
    // decodes it.
    const std::string field = "Field " + core::win1251::fromQString(QStringLiteral("ЦЕНА")) + " is not found";
    EXPECT_EQ(core::errorReason(storage::StoreError(field)), QStringLiteral("Field ЦЕНА is not found"));
}

TEST(TimeStamp, CountsLocalWallClockAsIfItWereUtc) {
    struct Case {
        QDateTime time;
        std::int64_t stamp;
    };
    // The stamp counts seconds from 1970-01-01 00:00, taking the local date and time as if they
    // were UTC, so moments before 1970 are negative and 600 milliseconds round up to the next
    // second.
    const Case cases[] = {
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0)), 0},
        {QDateTime(QDate(2026, 12, 12), QTime(23, 5, 9)), 1797116709},
        {QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59)), -1},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0, 600)), 946684801},  // rounded to the nearest second
    };
    for (const Case& c : cases) {
        ASSERT_EQ(timeStampOf(c.time), c.stamp) << c.time.toString().toStdString();
    }
    EXPECT_EQ(formatStamp(1797116709), QStringLiteral("12.12.2026 23:05:09"));
    EXPECT_EQ(dateTimeOfStamp(0), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
}

TEST(TimeStamp, RefusesMomentsBeyondThirtyTwoBits) {
    // 2147483647 is the largest 32-bit value; one second later there is no stamp.
    EXPECT_EQ(timeStampOf(QDateTime(QDate(2038, 1, 19), QTime(3, 14, 7))), 2147483647);
    EXPECT_FALSE(timeStampOf(QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8))).has_value());
    // This moment is one second before the smallest 32-bit stamp, -2147483648, so it is refused
    // too.
    EXPECT_FALSE(timeStampOf(QDateTime(QDate(1901, 12, 13), QTime(20, 45, 51))).has_value());
}

TEST(TextLocale, HandsTheSeparatorsToTheEngine) {
    // The format settings are shared by the whole process, so they are saved here and restored at
    // the end to leave other tests unaffected.
    const storage::FormatSettings saved = storage::formatSettings();
    applyTextLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(storage::formatSettings().decimalSeparator, '.');
    EXPECT_EQ(storage::formatSettings().dateSeparator, '/');
    applyTextLocale(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(storage::formatSettings().decimalSeparator, ',');
    EXPECT_EQ(storage::formatSettings().dateSeparator, '.');
    // formatFloat uses the decimal separator that applyTextLocale set.
    EXPECT_EQ(storage::formatFloat(1.5), "1,5");
    storage::setFormatSettings(saved);
}

}  // namespace
}  // namespace torvix::core
