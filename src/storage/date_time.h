#pragma once

#include <cstdint>

// The engine's stored date and time forms and their link to the day-count
// date-time (days since 1899-12-30, fraction for the time of day) that the
// rest of the program uses.
namespace torvix::storage {

// Day number of 1899-12-30 when 0001-01-01 is day 1.
inline constexpr std::int32_t kDateDelta = 693594;
inline constexpr std::int32_t kMillisecondsPerDay = 86400000;

struct CivilDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Day number (1 = 0001-01-01) of a proleptic Gregorian date.
std::int32_t dayNumberFromCivil(int year, int month, int day);
void civilFromDayNumber(std::int32_t dayNumber, int& year, int& month, int& day);
bool isValidDate(int year, int month, int day);

// Stored Date (day number), Time (ms since midnight) and DateTime (ms) to and
// from the day-count date-time.
double dateTimeFromStoredDate(std::int32_t dayNumber);
double dateTimeFromStoredTime(std::int32_t milliseconds);
double dateTimeFromStoredDateTime(double milliseconds);
std::int32_t storedDateFromDateTime(double dateTime);
std::int32_t storedTimeFromDateTime(double dateTime);
double storedDateTimeFromDateTime(double dateTime);

// The local wall-clock time now.
CivilDateTime localNow();

}  // namespace torvix::storage
