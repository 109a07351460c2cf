#pragma once

#include <cstdint>
#include <vector>

#include "exchange/submission/order_document.h"

namespace torvix::core {
struct CustomerContext;
}
namespace torvix::storage {
class TStoreTable;
}

namespace torvix::exchange {

// The unsent lines of one order kind in Orders.d (ID_ORD 0, SOST 0, VID):
// the chosen customer's, by supplier and customer identifier, or, with no
// customer chosen, all of that kind, as the order grid shows them. The
// table's filter and position are left as they were.
class UnsentLines {
public:
    UnsentLines(storage::TStoreTable& orders, const core::CustomerContext& customer, int vid);

    // In table order.
    std::vector<OrderDocumentLine> read() const;
    // ID_ORD, SOST 1 and DATAOTPR on every line not rejected; saves the table.
    void stamp(std::int64_t orderId, std::int64_t sentAt, const std::vector<std::int64_t>& rejected) const;

private:
    bool isUnsent() const;

    storage::TStoreTable& orders_;
    std::int64_t idPost_;
    std::int64_t idPok_;
    int vid_;
};

}  // namespace torvix::exchange
