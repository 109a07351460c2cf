/*
 * Quantity arithmetic for packs: the arrow and page steps, and rounding up to whole packs. All
 * results stay within 0 and kLargestQuantity.
 */
#include "orders/packing.h"

#include <algorithm>
#include <cmath>

namespace torvix::orders {

int spinStepOf(bool wholePacks, int packQuantity) {
    return wholePacks ? std::max(packQuantity, 1) : 1;
}

std::int64_t pagedQuantity(std::int64_t quantity, int packQuantity, bool up) {
    const std::int64_t pack = std::max(packQuantity, 1);
    return std::clamp<std::int64_t>(up ? quantity + pack : quantity - pack, 0, kLargestQuantity);
}

std::int64_t roundedUpToSteps(std::int64_t quantity, int step) {
    if (step <= 0 || quantity % step == 0) return quantity;
    const std::int64_t rounded = (quantity / step + 1) * step;
    // When rounding up passes the limit, the largest multiple below it is used; step 10 near
    // 2147483647 gives 2147483640.
    return rounded <= kLargestQuantity ? rounded : kLargestQuantity / step * step;
}

double roundedUpToWholePacks(double quantity, bool wholePacks, int packQuantity) {
    if (!wholePacks || packQuantity <= 0 || !(quantity > 0)) return quantity;
    // A piece begun counts as a piece: 12.5 of packs of 6 is 18.
    const double pieces = std::min(std::ceil(quantity), static_cast<double>(kLargestQuantity));
    return static_cast<double>(roundedUpToSteps(static_cast<std::int64_t>(pieces), packQuantity));
}

}  // namespace torvix::orders
