/*
 * Builds short base-62 record codes from the current time and a counter that lives for the whole
 * process.
 */
#include "storage/unique_code.h"

#include <cstdint>

namespace torvix::storage {
namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::int64_t kBase = 62;
constexpr std::int64_t kCounterLimit = kBase * kBase;  // 3844

void appendDigits(std::string& out, std::int64_t value, int digits) {
    std::int64_t limit = 1;
    for (int i = 0; i < digits; ++i) limit *= kBase;
    // A value past the width wraps once by subtracting 62^digits, and a negative one becomes 0;
    // with 2 digits, 63 is written "11".
    if (value >= limit) value -= limit;
    if (value < 0) value = 0;
    std::string part(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        part[static_cast<std::size_t>(i)] = kAlphabet[value % kBase];
        value /= kBase;
    }
    out += part;
}

}  // namespace

std::string nextUniqueCode(const CivilDateTime& now) {
    static std::int64_t counter = -1;
    if (counter < 0) {
        // The first call seeds the counter from the minute of the day (0 to 1439); later calls
        // step it and wrap at 3844.
        counter = now.hour * 60 + now.minute;
    } else if (++counter >= kCounterLimit) {
        counter = 0;
    }
    const std::int64_t days =
        dayNumberFromCivil(now.year, now.month, now.day) - dayNumberFromCivil(2000, 11, 1);
    std::string code;
    appendDigits(code, days * 24 + now.hour, 3);
    appendDigits(code, now.minute * 60 + now.second, 2);
    // With 500 milliseconds this is 3844*50/2 = 96100 plus the counter; the largest value, 190278
    // + 3843, stays within three digits (below 238328).
    appendDigits(code, kCounterLimit * (now.millisecond / 10) / 2 + counter, 3);
    return code;
}

}  // namespace torvix::storage
