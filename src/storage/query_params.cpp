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
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string text = buf;
    for (char& c : text) {
        if (c == '.') c = formatSettings().decimalSeparator;
    }
    return text;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace

std::string formatByPattern(double dateTime, std::string_view pattern) {
    int year, month, day;
    civilFromDayNumber(storedDateFromDateTime(dateTime), year, month, day);
    const std::int32_t ms = storedTimeFromDateTime(dateTime);
    const int hour = ms / 3600000, minute = ms / 60000 % 60, second = ms / 1000 % 60;
    std::string out;
    std::size_t i = 0;
    auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < pattern.size() && win1251::toLower(static_cast<unsigned char>(pattern[i + n])) == c)
            ++n;
        return n;
    };
    auto put = [&](int value, std::size_t width) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(width), value);
        out += buf;
    };
    while (i < pattern.size()) {
        const char c = static_cast<char>(win1251::toLower(static_cast<unsigned char>(pattern[i])));
        const std::size_t n =
            (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's') ? run(c) : 0;
        switch (n == 0 ? '\0' : c) {
            case 'd':
                put(day, n >= 2 ? 2 : 1);
                break;
            case 'm':
                put(month, n >= 2 ? 2 : 1);
                break;
            case 'y':
                n >= 3 ? put(year, 4) : put(year % 100, 2);
                break;
            case 'h':
                put(hour, n >= 2 ? 2 : 1);
                break;
            case 'n':
                put(minute, n >= 2 ? 2 : 1);
                break;
            case 's':
                put(second, n >= 2 ? 2 : 1);
                break;
            default:
                out += pattern[i];
                i += 1;
                continue;
        }
        i += n;
    }
    return out;
}

std::string TStoreParam::substitution(const std::string& dateFormat) const {
    switch (type_) {
        case ParamType::String:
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
            result.text += c;
        }
    }
    return result;
}

}  // namespace torvix::storage

namespace torvix::storage {

std::string substituteParams(const ParsedParams& parsed, const std::vector<std::string>& texts) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t i = 0; i < parsed.placeholders.size() && i < texts.size(); ++i) {
        out.append(parsed.text, from, parsed.placeholders[i] - from);
        out += texts[i];
        from = parsed.placeholders[i] + 1;
    }
    out.append(parsed.text, from, std::string::npos);
    return out;
}

}  // namespace torvix::storage
