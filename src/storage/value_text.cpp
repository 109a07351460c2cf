/*
 * Formats and parses integers, decimals, dates, times and date-times with the separators of one
 * process-wide FormatSettings held in a function-local static. Every formatter and parser reads
 * the settings at each call, so setFormatSettings() takes effect on the next call. A stored
 * date-time is a day number times kMillisecondsPerDay plus the milliseconds of the day, and
 * parseDateTime() and formatDateTime() build and split that same form. The public parse functions
 * trim blanks and fail unless the whole text is used.
 */
#include "storage/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "storage/date_time.h"

namespace torvix::storage {
namespace {

FormatSettings& mutableSettings() {
    static FormatSettings settings;
    return settings;
}

std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Reads an unsigned decimal run; advances pos. False when no digit is there.
bool readNumber(std::string_view text, std::size_t& pos, int maxDigits, int& value) {
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' &&
           static_cast<int>(pos - start) < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return pos > start;
}

bool parseTimeAt(std::string_view text, std::size_t& pos, std::int32_t& milliseconds) {
    const char sep = formatSettings().timeSeparator;
    int hour = 0, minute = 0, second = 0, ms = 0;
    if (!readNumber(text, pos, 2, hour)) return false;
    if (pos >= text.size() || text[pos] != sep) return false;
    ++pos;
    if (!readNumber(text, pos, 2, minute)) return false;
    // Seconds and fraction are optional, so "9:05" is 9:05:00. The fraction digits count as
    // milliseconds as written: ".5" adds 5 and ".500" adds 500.
    if (pos < text.size() && text[pos] == sep) {
        ++pos;
        if (!readNumber(text, pos, 2, second)) return false;
        if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
            ++pos;
            if (!readNumber(text, pos, 3, ms)) return false;
        }
    }
    // Only upper bounds are checked, since readNumber() never yields a negative value.
    if (hour > 23 || minute > 59 || second > 59) return false;
    milliseconds = ((hour * 60 + minute) * 60 + second) * 1000 + ms;
    return true;
}

bool parseDateAt(std::string_view text, std::size_t& pos, std::int32_t& dayNumber) {
    const char sep = formatSettings().dateSeparator;
    int day = 0, month = 0, year = 0;
    if (!readNumber(text, pos, 2, day)) return false;
    if (pos >= text.size() || text[pos] != sep) return false;
    ++pos;
    if (!readNumber(text, pos, 2, month)) return false;
    if (pos >= text.size() || text[pos] != sep) return false;
    ++pos;
    const std::size_t yearStart = pos;
    if (!readNumber(text, pos, 4, year)) return false;
    // A one- or two-digit year is windowed, so 49 becomes 2049 and 50 becomes 1950; three- and
    // four-digit years are taken as written.
    if (pos - yearStart <= 2) year += year < 50 ? 2000 : 1900;
    if (!isValidDate(year, month, day)) return false;
    dayNumber = dayNumberFromCivil(year, month, day);
    return true;
}

}  // namespace

const FormatSettings& formatSettings() {
    return mutableSettings();
}

void setFormatSettings(const FormatSettings& settings) {
    mutableSettings() = settings;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

std::string formatInteger(std::int64_t value) {
    return std::to_string(value);
}

std::string formatFloat(double value) {
    return formatFloatPattern(value, "0.######");
}

std::string formatFloatPattern(double value, std::string_view pattern) {
    // Values that are not finite skip the pattern entirely.
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    const std::size_t point = pattern.find('.');
    const std::string_view integerPart = pattern.substr(0, point);
    int minDecimals = 0;
    int maxDecimals = 0;
    if (point != std::string_view::npos) {
        for (char c : pattern.substr(point + 1)) {
            if (c == '0') {
                // A '0' place makes every place up to it mandatory, so "0.0#" shows 1 to 2
                // decimals and "0.#0" always shows 2.
                minDecimals = ++maxDecimals;
            } else if (c == '#') {
                ++maxDecimals;
            }
        }
    }
    char buf[400];
    // snprintf rounds to maxDecimals places, and trailing zeros beyond minDecimals are then
    // dropped: 2.5 with "0.######" goes from "2.500000" to "2,5" under the default separator.
    std::snprintf(buf, sizeof buf, "%.*f", maxDecimals, value);
    std::string text = buf;
    const std::size_t dot = text.find('.');
    std::string digits = text.substr(0, dot);
    std::string decimals = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    while (static_cast<int>(decimals.size()) > minDecimals && decimals.back() == '0') decimals.pop_back();
    bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.erase(0, 1);
    // A value that rounds to zero loses its sign, so -0.001 with "0.00" prints as "0,00".
    if (negative && digits.find_first_not_of('0') == std::string::npos &&
        decimals.find_first_not_of('0') == std::string::npos) {
        negative = false;  // no "-0"
    }
    if (integerPart.find(',') != std::string_view::npos) {
        // Groups are inserted from the right once the sign is off, so -1234567 with "#,##0"
        // becomes -1 234 567 with no-break spaces.
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
            digits.insert(static_cast<std::size_t>(i), 1, formatSettings().thousandSeparator);
        }
    }
    std::string result = negative ? "-" + digits : digits;
    if (!decimals.empty()) result += formatSettings().decimalSeparator + decimals;
    return result;
}

std::string formatDate(std::int32_t dayNumber) {
    if (dayNumber <= 0) return {};
    int y, m, d;
    civilFromDayNumber(dayNumber, y, m, d);
    const char sep = formatSettings().dateSeparator;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", d, sep, m, sep, y);
    return buf;
}

std::string formatTime(std::int32_t milliseconds) {
    if (milliseconds <= 0) return {};
    const int totalSeconds = milliseconds / 1000;
    const char sep = formatSettings().timeSeparator;
    // Hours wrap at 24, and milliseconds below a second are not shown.
    return twoDigits(totalSeconds / 3600 % 24) + sep + twoDigits(totalSeconds / 60 % 60) + sep +
           twoDigits(totalSeconds % 60);
}

std::string formatDateTime(double storedMilliseconds) {
    // A damaged table can hold anything here: only real dates are shown.
    if (!(storedMilliseconds > 0) || storedMilliseconds >= 2147483647.0 * kMillisecondsPerDay) return {};
    const double days = std::floor(storedMilliseconds / kMillisecondsPerDay);
    const auto ms = static_cast<std::int32_t>(storedMilliseconds - days * kMillisecondsPerDay);
    std::string text = formatDate(static_cast<std::int32_t>(days));
    // Between 1 and 999 milliseconds the time is still appended, as 00:00:00.
    if (ms > 0) text += ' ' + formatTime(ms);
    return text;
}

bool parseInteger(std::string_view text, std::int64_t& value) {
    text = trimBlanks(text);
    // std::from_chars takes no leading '+', so it is removed here; an out-of-range value makes
    // from_chars report an error and the parse fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseFloat(std::string_view text, double& value) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    std::string normal(text);
    const char sep = formatSettings().decimalSeparator;
    // The regional separator becomes '.', and a '.' is refused when it is not that separator:
    // under the default ',' "1,5" reads 1.5 and "1.5" fails.
    for (char& c : normal) {
        if (c == sep) {
            c = '.';
        } else if (c == '.' && sep != '.') {
            return false;
        }
    }
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // The isfinite test refuses the "inf" and "nan" spellings that from_chars accepts.
    return result.ec == std::errc() && result.ptr == normal.data() + normal.size() && std::isfinite(value);
}

bool parseDate(std::string_view text, std::int32_t& dayNumber) {
    text = trimBlanks(text);
    std::size_t pos = 0;
    return parseDateAt(text, pos, dayNumber) && pos == text.size();
}

bool parseTime(std::string_view text, std::int32_t& milliseconds) {
    text = trimBlanks(text);
    std::size_t pos = 0;
    return parseTimeAt(text, pos, milliseconds) && pos == text.size();
}

bool parseDateTime(std::string_view text, double& storedMilliseconds) {
    text = trimBlanks(text);
    std::size_t pos = 0;
    std::int32_t day = 0;
    if (!parseDateAt(text, pos, day)) return false;
    std::int32_t ms = 0;
    // With no text after the date, the result is that date at midnight; otherwise one or more
    // spaces must come before the time.
    if (pos < text.size()) {
        if (text[pos] != ' ') return false;
        while (pos < text.size() && text[pos] == ' ') ++pos;
        if (!parseTimeAt(text, pos, ms) || pos != text.size()) return false;
    }
    storedMilliseconds = static_cast<double>(day) * kMillisecondsPerDay + ms;
    return true;
}

}  // namespace torvix::storage
