#pragma once

#include <QString>
#include <cstdint>

#include "orders/order_kind.h"

namespace torvix::orders {

// What the order line dialog is opened with: a product from a catalogue
// (IDD 0) or a line of an order grid.
struct OrderLineInputs {
    std::int64_t idd = 0;
    std::int64_t idPost = 0;
    std::int64_t idPok = 0;
    std::int64_t productId = 0;
    int tip = 0;  // record type: 0 "Заявка", 1 "Недостача", 2 "Излишек", 3 "Брак"
    QString name;
    QString availability;  // the catalogue's HAVEPRODUCT
    double weight = 0;
    OrderKind kind = OrderKind::General;
    QString comment;
};

}  // namespace torvix::orders
