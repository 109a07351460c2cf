/*
 * Turns the clock's current moment into the 32-bit stamp stored in order rows, and refuses a
 * moment that stamp cannot hold.
 */
#include "orders/order_time_stamp.h"

#include <stdexcept>

#include "core/ports.h"
#include "core/time_stamp.h"

namespace torvix::orders {

std::int32_t currentTimeStamp(const core::Clock& clock) {
    const auto stamp = core::timeStampOf(clock.now());
    if (!stamp) throw std::range_error("The time stamp of the current moment is out of range");
    return *stamp;
}

}  // namespace torvix::orders
