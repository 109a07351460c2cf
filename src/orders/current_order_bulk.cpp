/*
 * Clears the open lines of one kind in the order table's current view, or turns them into drafts,
 * each only after the user says yes. Both go through walkOpenLines, which visits each row and
 * passes the matching ones to a callback that deletes or edits them, then saves and refreshes the
 * table.
 */
#include "orders/current_order_bulk.h"

#include <functional>

#include "core/ports.h"
#include "orders/order_time_stamp.h"
#include "storage/store_table.h"

namespace torvix::orders {
namespace {

bool isOpenLineOf(const storage::TStoreDataset& orders, OrderKind kind) {
    return orders.fieldByName("ID_ORD").asInteger() == 0 && orders.fieldByName("SOST").asInteger() == 0 &&
           orders.fieldByName("VID").asInteger() == vidOf(kind);
}

// Walks the view from its first row; `change` returns whether it removed the
// row, in which case the walk goes on at the row that took its place.
void walkOpenLines(storage::TStoreTable& orders, OrderKind kind, const std::function<bool()>& change) {
    if (!orders.active()) orders.open();
    // recordCount is read again on every pass because a deletion shrinks the view; after a
    // removal, row stays where it is because the next row has moved into its place.
    for (int row = 1; row <= orders.recordCount();) {
        orders.setRecNo(row);
        const bool removed = isOpenLineOf(orders, kind) && change();
        if (!removed) ++row;
    }
    // The save and refresh happen even when no row matched.
    orders.Save();
    orders.refresh();
}

}  // namespace

bool clearCurrentOrder(storage::TStoreTable& orders, OrderKind kind, core::Dialogs& dialogs) {
    if (!dialogs.confirmYesNo(QStringLiteral("Удалить все строки ") + kindText(kind) + QStringLiteral(" ?")))
        return false;
    walkOpenLines(orders, kind, [&] {
        orders.deleteRecord();
        return true;
    });
    return true;
}

bool moveCurrentOrderToDrafts(storage::TStoreTable& orders, OrderKind kind, const core::Clock& clock,
                              core::Dialogs& dialogs) {
    if (!dialogs.confirmYesNo(QStringLiteral("Отправить все строки ") + kindText(kind) +
                              QStringLiteral(" в архив ?")))
        return false;
    walkOpenLines(orders, kind, [&] {
        orders.edit();
        orders.fieldByName("SOST").setInteger(5);
        orders.fieldByName("TIP").setInteger(0);
        // Each row is stamped when it is changed, so lines changed in one run can carry different
        // DATAOTPR times.
        orders.fieldByName("DATAOTPR").setInteger(currentTimeStamp(clock));
        orders.post();
        return false;
    });
    return true;
}

}  // namespace torvix::orders
