/*
 * Builds the grid filter: for a kind of VID 0, supplier 7 and customer 12 it reads "VID=0 AND
 * ID_ORD=0 AND SOST=0 AND ID_POST=7 AND ID_POK=12".
 */
#include "orders/current_order_filter.h"

namespace torvix::orders {

std::string currentOrderFilter(OrderKind kind, const core::CustomerContext& customer) {
    std::string filter = "VID=" + std::to_string(vidOf(kind));
    if (customer.idPost > 0) {
        filter += " AND ID_ORD=0 AND SOST=0 AND ID_POST=" + std::to_string(customer.idPost) +
                  " AND ID_POK=" + std::to_string(customer.idPok);
    }
    return filter;
}

}  // namespace torvix::orders
