#pragma once

#include <QString>
#include <QStringList>
#include <set>

#include "core/customer_context.h"
#include "orders/order_kind.h"
#include "orders/rounded_quantities.h"

namespace torvix::core {
class Clock;
}

namespace torvix::storage {
class TStoreDataset;
class TStoreTable;
}  // namespace torvix::storage

// "Открыть...": an order file read into the current order.
namespace torvix::orders {

struct MergeResult {
    int added = 0;
    QStringList missingCodes;              // in file order
    std::vector<RoundedQuantity> rounded;  // quantities rounded up to whole packs, in file order
    std::set<OrderKind> kinds;             // of the lines added
};

// Adds every line of the order file to the customer's current order as a
// new numbered line, except those whose product and record type the current
// order already holds (in either kind: the line there is left as it is).
// Products are looked up in the whole catalogue (catalogueProducts: every
// record of `catalogue`, a price page's dataset, whatever its filters);
// codes it lacks are listed, not added. An order file keeps no kind, so an
// added line joins the order of its product's kind, and a file saved from
// both orders reads back into both. Added lines take the catalogue's name,
// base price (PRICEPRODUCT) and weight, the file's quantity rounded up to
// whole packs for a product sold so, the file's comment and the stamp of
// now. A file
// without TIP or KOMENT (the older ".d" order files) reads as type 0 without
// comments. The orders table is saved. Throws storage::StoreError or
// std::range_error.
//
// The main window then shows, as information boxes, missingCodesMessage
// when codes are missing and roundedQuantitiesMessage when quantities were
// rounded, in that order.
MergeResult mergeOrderFile(const QString& orderFile, storage::TStoreTable& orders,
                           storage::TStoreDataset& catalogue, const core::CustomerContext& customer,
                           const core::Clock& clock);

// "Товар с такими кодами 12, 15 отсутствует в прайсе !"
QString missingCodesMessage(const QStringList& codes);

}  // namespace torvix::orders
