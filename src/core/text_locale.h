#pragma once

#include <QLocale>

namespace torvix::core {

// Hands the user's number and date separators to the table engine, which
// reads and writes number and date texts with them.
void applyTextLocale(const QLocale& locale);

}  // namespace torvix::core
