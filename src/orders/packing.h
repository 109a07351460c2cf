#pragma once

#include <cstdint>

// Quantities of the order line dialog and the products' packs.
namespace torvix::orders {

inline constexpr std::int64_t kLargestQuantity = 2147483647;

// How far the arrow keys move the quantity: a whole pack for a product sold
// in whole packs only, else 1. A pack of no pieces counts as one piece, so
// the packing rule always has a step.
int spinStepOf(bool wholePacks, int packQuantity);

// The quantity PgUp and PgDown give: one pack (at least one piece) more or
// less, kept within 0 and the largest quantity.
std::int64_t pagedQuantity(std::int64_t quantity, int packQuantity, bool up);

// The packing rule: a quantity that is not a whole number of steps is
// rounded up to the next whole one, ((q div s) + 1) × s; where that passes
// the largest quantity, the largest whole number of steps below it.
std::int64_t roundedUpToSteps(std::int64_t quantity, int step);

// The packing rule for a quantity that did not pass the line dialog (an
// order file, the archive), which may have a fraction: a product sold in
// whole packs of some pieces takes the next whole number of packs, within
// the largest quantity. Other products, a pack of no pieces and a quantity
// of none or less are left as they are.
double roundedUpToWholePacks(double quantity, bool wholePacks, int packQuantity);

}  // namespace torvix::orders
