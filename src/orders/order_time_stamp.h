#pragma once

#include <cstdint>

namespace torvix::core {
class Clock;
}

namespace torvix::orders {

// The time stamp of this moment for DATA and DATAOTPR. A moment whose stamp
// does not fit the 32-bit field throws std::range_error rather than storing
// a wrapped number.
std::int32_t currentTimeStamp(const core::Clock& clock);

}  // namespace torvix::orders
