#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// Time stamps of the order lines and the server's answers: the local
// wall-clock time as whole seconds since 1970-01-01 00:00, counted as if the
// local time were UTC, in a signed 32-bit integer.
namespace torvix::core {

// Nothing when the moment lies outside the 32-bit range.
std::optional<std::int32_t> timeStampOf(const QDateTime& localTime);
QDateTime dateTimeOfStamp(std::int64_t stamp);
// "dd.MM.yyyy hh:mm:ss"
QString formatStamp(std::int64_t stamp);

}  // namespace torvix::core
