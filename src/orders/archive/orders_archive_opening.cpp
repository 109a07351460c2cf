/*
 * Builds the archive filter: stateIndex 3 gives "SOST = 2 AND VID = …", and 0 leaves SOST out.
 */
#include "orders/archive/orders_archive_opening.h"

namespace torvix::orders {

std::string archiveFilterText(int stateIndex, OrderKind kind) {
    std::string text;
    if (stateIndex > 0) text = "SOST = " + std::to_string(stateIndex - 1) + " AND ";
    return text + "VID = " + std::to_string(vidOf(kind));
}

}  // namespace torvix::orders
