/*
 * Converts between a local wall-clock QDateTime and whole seconds since 1970 counted as UTC:
 * timeStampOf counts days from 1899-12-30, adds the day's fraction, subtracts the 25569 days to
 * 1970 and rounds to the second.
 */
#include "core/time_stamp.h"

#include <cmath>
#include <limits>

namespace torvix::core {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kUnixEpochDays = 25569.0;  // 1970-01-01 counted from 1899-12-30
const QDate kDayZero(1899, 12, 30);

}  // namespace

std::optional<std::int32_t> timeStampOf(const QDateTime& localTime) {
    const QTime time = localTime.time();
    const double days = static_cast<double>(kDayZero.daysTo(localTime.date())) +
                        static_cast<double>(time.msecsSinceStartOfDay()) / (kSecondsPerDay * 1000.0);
    // Example: 1970-01-02 00:00 gives 25570 days, so (25570 - 25569) x 86400 = 86400.
    const double stamp = std::round((days - kUnixEpochDays) * kSecondsPerDay);
    if (stamp < std::numeric_limits<std::int32_t>::min() ||
        stamp > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(stamp);
}

QDateTime dateTimeOfStamp(std::int64_t stamp) {
    // Counted as UTC, shown as the same wall-clock reading.
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(stamp, Qt::UTC);
    // The UTC date and time are reused as a local reading.
    return QDateTime(utc.date(), utc.time());
}

QString formatStamp(std::int64_t stamp) {
    return dateTimeOfStamp(stamp).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

}  // namespace torvix::core
