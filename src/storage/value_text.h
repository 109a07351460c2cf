#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number, date and time texts as the user's regional settings write them.
// The program sets the separators once at start; the engine's defaults are
// those of a Russian desktop.
namespace torvix::storage {

struct FormatSettings {
    char decimalSeparator = ',';
    char dateSeparator = '.';  // dates are day, month, year
    char timeSeparator = ':';
    char thousandSeparator = '\xA0';  // no-break space
};

const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& settings);

std::string formatInteger(std::int64_t value);
// The display format "0.######": at most six decimals, no trailing zeros.
std::string formatFloat(double value);
// A number by a display pattern such as "0.00", "0.###" or "#,##0.00": as many
// decimals as the pattern has digit places after the point, the `0` places
// always shown, thousands grouped when the pattern has a comma.
std::string formatFloatPattern(double value, std::string_view pattern);
// Empty when the stored day number is not above 0.
std::string formatDate(std::int32_t dayNumber);
// Empty when the stored milliseconds are not above 0 (midnight shows empty).
std::string formatTime(std::int32_t milliseconds);
// A stored DateTime (milliseconds); the time is left out at midnight.
std::string formatDateTime(double storedMilliseconds);

bool parseInteger(std::string_view text, std::int64_t& value);
bool parseFloat(std::string_view text, double& value);
bool parseDate(std::string_view text, std::int32_t& dayNumber);
bool parseTime(std::string_view text, std::int32_t& milliseconds);
bool parseDateTime(std::string_view text, double& storedMilliseconds);

std::string_view trimBlanks(std::string_view text);

}  // namespace torvix::storage
