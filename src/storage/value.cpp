/*
 * Converts a loose Value to an integer, number, boolean or text, falling back to 0, false or empty
 * text when the value is null or its text does not parse.
 */
#include "storage/value.h"

#include <cmath>

#include "storage/value_text.h"
#include "storage/win1251_case.h"

namespace torvix::storage {

std::int64_t toInteger(const Value& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    // Numbers round half away from zero, so 2.5 gives 3 and -2.5 gives -3; NaN and infinities give
    // 0.
    if (const auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? std::llround(*d) : 0;
    if (const auto* s = std::get_if<std::string>(&v)) {
        std::int64_t result = 0;
        return parseInteger(*s, result) ? result : 0;
    }
    return 0;
}

double toFloat(const Value& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) {
        double result = 0;
        return parseFloat(*s, result) ? result : 0;
    }
    // Booleans and null reach this point and become 1.0, 0.0 or 0.0 through toInteger().
    return static_cast<double>(toInteger(v));
}

bool toBoolean(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) {
        // Blanks are trimmed and case is folded first, so " yes " is true; any other text, "0"
        // included, is false.
        const std::string up = win1251::upper(trimBlanks(*s));
        // "\xC4\xC0" is the Russian yes in Windows-1251.
        return up == "TRUE" || up == "\xC4\xC0" || up == "YES" || up == "T" || up == "1";
    }
    // A NaN compares unequal to 0 and so reads as true.
    if (const auto* d = std::get_if<double>(&v)) return *d != 0.0;
    return toInteger(v) != 0;
}

std::string toText(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    if (const auto* i = std::get_if<std::int64_t>(&v)) return formatInteger(*i);
    // Numbers go through formatFloat(), so the text has the current decimal separator and at most
    // six decimals.
    if (const auto* d = std::get_if<double>(&v)) return formatFloat(*d);
    return {};
}

}  // namespace torvix::storage
