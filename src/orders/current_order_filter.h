#pragma once

#include <string>

#include "core/customer_context.h"
#include "orders/order_kind.h"

// Which rows of Orders.d an order grid shows.
namespace torvix::orders {

// "VID=0" or "VID=1"; with a customer chosen (supplier above 0), narrowed to
// that customer's open lines: " AND ID_ORD=0 AND SOST=0 AND ID_POST=…
// AND ID_POK=…". Without a customer the grid shows every row of its kind.
std::string currentOrderFilter(OrderKind kind, const core::CustomerContext& customer);

}  // namespace torvix::orders
