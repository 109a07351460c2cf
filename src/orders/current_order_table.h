#pragma once

#include "orders/order_kind.h"

namespace torvix::core {
class TdmVelmar;
}

namespace torvix::orders {

// Makes the data module's orders table ready for an order grid of this
// kind: a missing Orders.d is made empty (with its password), an older
// layout is converted first, the table is opened when closed, the fields the
// grid does not show are hidden and the current-order filter is applied.
// Throws storage::StoreError when the table cannot be read (a damaged file
// is left as it is); the caller shows its message and leaves the grid
// without data.
void openCurrentOrder(core::TdmVelmar& dm, OrderKind kind);

}  // namespace torvix::orders
