/*
 * Turns query parameters into statement text. extractParams scans a statement once, putting '?' in
 * place of each :name outside quotes and recording the names and the offsets of those marks.
 * substituteParams later splices one text into each of exactly those offsets.
 * TStoreParam::substitution renders a value as literal text: strings and dates in double quotes,
 * dates laid out by formatByPattern, and numbers with the configured decimal separator.
 */
#include "storage/query_params.h"

#include <cmath>
#include <cstdio>

#include "storage/date_time.h"
#include "storage/value_text.h"
#include "storage/win1251_case.h"

namespace torvix::storage {
namespace {

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string numberText(double value) {
    char buf[64];
    // Up to 15 significant digits, then the period is swapped for
    // formatSettings().decimalSeparator, so 2.5 becomes "2,5" when that separator is a comma.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string text = buf;
    for (char& c : text) {
        if (c == '.') c = formatSettings().decimalSeparator;
    }
    return text;
}

std::string quoted(std::string_view text) {
    // Each inner double quote is doubled, so ab"c becomes "ab""c".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

CivilDateTime civilOf(double dateTime) {
    CivilDateTime parts;
    civilFromDayNumber(storedDateFromDateTime(dateTime), parts.year, parts.month, parts.day);
    const std::int32_t ms = storedTimeFromDateTime(dateTime);
    // Leftover milliseconds are dropped, so a time of 45296789 ms gives 12:34:56.
    parts.hour = ms / 3600000;
    parts.minute = ms / 60000 % 60;
    parts.second = ms / 1000 % 60;
    return parts;
}

bool isPatternLetter(char letter) {
    return letter == 'd' || letter == 'm' || letter == 'y' || letter == 'h' || letter == 'n' || letter == 's';
}

// How often the letter stands from `at` on, in either case.
std::size_t runLength(std::string_view pattern, std::size_t at, char letter) {
    std::size_t n = 0;
    while (at + n < pattern.size() && win1251::toLower(static_cast<unsigned char>(pattern[at + n])) == letter)
        ++n;
    return n;
}

void appendNumber(std::string& out, int value, std::size_t width) {
    char buffer[16];
    // The * takes the width from the argument and the 0 pads with zeros; a width of 1 adds no
    // padding.
    std::snprintf(buffer, sizeof buffer, "%0*d", static_cast<int>(width), value);
    out += buffer;
}

// One letter repeated `count` times: "d" 7, "dd" 07, "yy" 24, "yyy" or more 2024.
void appendPart(std::string& out, const CivilDateTime& parts, char letter, std::size_t count) {
    // Any run of two or more letters pads to two digits, so "ddd" prints like "dd".
    const std::size_t width = count >= 2 ? 2 : 1;
    switch (letter) {
        case 'd':
            appendNumber(out, parts.day, width);
            break;
        case 'm':
            appendNumber(out, parts.month, width);
            break;
        case 'y':
            if (count >= 3) {
                appendNumber(out, parts.year, 4);
            } else {
                // A single "y" also lands here and prints two digits, so 2024 gives "24".
                appendNumber(out, parts.year % 100, 2);
            }
            break;
        case 'h':
            appendNumber(out, parts.hour, width);
            break;
        case 'n':
            appendNumber(out, parts.minute, width);
            break;
        default:  // 's'
            appendNumber(out, parts.second, width);
            break;
    }
}

}  // namespace

std::string formatByPattern(double dateTime, std::string_view pattern) {
    const CivilDateTime parts = civilOf(dateTime);
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        // Letters count in either case, so "DD.MM.YYYY" and "dd.mm.yyyy" both give "07.03.2024"
        // for 7 March 2024; any other byte is copied unchanged.
        const char letter = static_cast<char>(win1251::toLower(static_cast<unsigned char>(pattern[i])));
        if (!isPatternLetter(letter)) {
            out += pattern[i];
            i += 1;
            continue;
        }
        const std::size_t count = runLength(pattern, i, letter);
        appendPart(out, parts, letter, count);
        i += count;
    }
    return out;
}

std::string TStoreParam::substitution(const std::string& dateFormat) const {
    switch (type_) {
        case ParamType::String:
            // A null string parameter becomes an empty quoted text, not Null.
            return quoted(isNull() ? std::string() : toText(value_));
        case ParamType::Date:
        case ParamType::Time:
        case ParamType::DateTime:
            if (isNull()) return "Null";
            return quoted(formatByPattern(toFloat(value_), type_ == ParamType::Date ? dateFormat
                                                           : type_ == ParamType::Time
                                                               ? std::string("hh:nn:ss")
                                                               : dateFormat + " hh:nn:ss"));
        default:
            break;
    }
    // Integer, Float, Boolean and Unknown types reach here and are rendered by the kind of value
    // held, not by type_.
    if (isNull()) return "Null";
    if (const auto* d = std::get_if<double>(&value_)) return numberText(*d);
    if (const auto* b = std::get_if<bool>(&value_)) return *b ? "TRUE" : "FALSE";
    return toText(value_);
}

ParsedParams extractParams(std::string_view sql) {
    ParsedParams result;
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // Inside quotes every byte is copied until the same quote character returns, so colons
        // there stay literal.
        if (quote != 0) {
            if (c == quote) quote = 0;
            result.text += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            result.text += c;
        } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            result.text += ':';
            ++i;
        } else if (c == ':' && i + 1 < sql.size() && isNameChar(sql[i + 1])) {
            std::size_t end = i + 1;
            while (end < sql.size() && isNameChar(sql[end])) ++end;
            result.names.emplace_back(sql.substr(i + 1, end - i - 1));
            result.placeholders.push_back(result.text.size());
            result.text += '?';
            i = end - 1;
        } else {
            // A lone colon that no name character follows also arrives here and is kept.
            result.text += c;
        }
    }
    return result;
}

}  // namespace torvix::storage

namespace torvix::storage {

// With text "a=? and b=?", marks 2 and 10 and texts "1" and "'x'", the result is "a=1 and b='x'";
// each '?' at a mark is skipped rather than copied.
std::string substituteParams(const ParsedParams& parsed, const std::vector<std::string>& texts) {
    std::string out;
    std::size_t from = 0;
    // Stops at the shorter list; marks with no text keep their '?' in the copied tail.
    for (std::size_t i = 0; i < parsed.placeholders.size() && i < texts.size(); ++i) {
        out.append(parsed.text, from, parsed.placeholders[i] - from);
        out += texts[i];
        from = parsed.placeholders[i] + 1;
    }
    out.append(parsed.text, from, std::string::npos);
    return out;
}

}  // namespace torvix::storage
