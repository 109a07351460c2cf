/*
 * Converts between civil dates, stored day numbers and milliseconds, and the day-count date-time
 * with its fraction of a day. dayNumberFromCivil and civilFromDayNumber are exact inverses on day
 * numbers where 1 is 0001-01-01. The stored-form converters shift by kDateDelta and scale by
 * kMillisecondsPerDay. localNow reads the system clock in local time.
 */
#include "storage/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace torvix::storage {

std::int32_t dayNumberFromCivil(int year, int month, int day) {
    // Days from 1970-01-01 (Howard Hinnant's algorithm), shifted so 0001-01-01 is day 1.
    const int y = year - (month <= 2 ? 1 : 0);
    // Floor division for negative years, so each 400-year era starts on a whole boundary.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Counts the day of the year from 1 March, so a leap day falls at the end of the shifted year.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSinceEpoch = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
    // For example, 1970-01-01 gives daysSinceEpoch 0 and day number 719163, and 1899-12-30 gives
    // kDateDelta, 693594.
    return static_cast<std::int32_t>(daysSinceEpoch + 719163);
}

void civilFromDayNumber(std::int32_t dayNumber, int& year, int& month, int& day) {
    // Reverses dayNumberFromCivil: day number 719163 comes back as 1970-01-01.
    const std::int64_t z = static_cast<std::int64_t>(dayNumber) - 719163 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool isValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule: 2000-02-29 is valid, while 1900-02-29 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= last;
}

double dateTimeFromStoredDate(std::int32_t dayNumber) {
    // For example, day number 719163 gives 25569.0, and kDateDelta gives 0.0.
    return static_cast<double>(dayNumber) - kDateDelta;
}

double dateTimeFromStoredTime(std::int32_t milliseconds) {
    return static_cast<double>(milliseconds) / kMillisecondsPerDay;
}

double dateTimeFromStoredDateTime(double milliseconds) {
    // Taking the floor keeps the millisecond remainder non-negative for values before day 0.
    const double days = std::floor(milliseconds / kMillisecondsPerDay);
    const double ms = milliseconds - days * kMillisecondsPerDay;
    // For example, 719163 days of ms plus 43200000 gives 25569.5.
    return days - kDateDelta + ms / kMillisecondsPerDay;
}

std::int32_t storedDateFromDateTime(double dateTime) {
    // Beyond the years 1..9999 there is no date to store.
    const double days = std::floor(dateTime);
    // The negated test also returns 0 for NaN, and 0 is also what an out-of-range date stores.
    if (!(days > -kDateDelta) || days > 2958465.0) return 0;
    return static_cast<std::int32_t>(days) + kDateDelta;
}

std::int32_t storedTimeFromDateTime(double dateTime) {
    if (!std::isfinite(dateTime)) return 0;
    // The fraction is always in [0, 1), so -0.25 gives 0.75, which is 64800000 ms.
    const double fraction = dateTime - std::floor(dateTime);
    auto ms = static_cast<std::int32_t>(std::llround(fraction * kMillisecondsPerDay));
    // Rounding a fraction just under 1 can give a full day, so it is held at 86399999 rather than
    // carried to the next day.
    return ms >= kMillisecondsPerDay ? kMillisecondsPerDay - 1 : ms;
}

double storedDateTimeFromDateTime(double dateTime) {
    return static_cast<double>(storedDateFromDateTime(dateTime)) * kMillisecondsPerDay +
           storedTimeFromDateTime(dateTime);
}

CivilDateTime localNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The clock is split into whole seconds, which are converted to local time, and the
    // milliseconds, which are added from the remainder.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm local{};
#if defined(_WIN32)
    // The reentrant localtime variants fill the caller's std::tm instead of shared static storage.
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    // std::tm counts years from 1900 and months from 0, so both are shifted to civil values.
    return CivilDateTime{local.tm_year + 1900,
                         local.tm_mon + 1,
                         local.tm_mday,
                         local.tm_hour,
                         local.tm_min,
                         local.tm_sec,
                         static_cast<int>(ms.count())};
}

}  // namespace torvix::storage
