#pragma once

#include <cstdint>
#include <string>

#include "orders/order_kind.h"

// What the orders archive is opened for: the customer whose orders it lists
// and the kind of the catalogue page the main window showed.
namespace torvix::orders {

struct ArchiveOpening {
    std::int64_t supplier = 0;  // ID_POST
    std::int64_t customer = 0;  // ID_POK
    OrderKind kind = OrderKind::General;
};

// The list's filter for an entry of the state choice ("Все" is 0, then the
// states from 0 on) and the order kind.
std::string archiveFilterText(int stateIndex, OrderKind kind);

}  // namespace torvix::orders
