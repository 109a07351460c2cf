#pragma once

#include <string>

#include "storage/date_time.h"

namespace torvix::storage {

// The 8-character base-62 code that the default "UNICOD" gives a new record:
// hours since 2000-11-01, the second of the hour, and the hundredths of the
// second mixed with a process-wide counter.
std::string nextUniqueCode(const CivilDateTime& now);

}  // namespace torvix::storage
