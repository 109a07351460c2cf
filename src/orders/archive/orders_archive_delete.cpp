/*
 * Removes the rows of one archive entry from the orders table, and the comment row of one order
 * from the properties table. Both run inside a WholeTableScope, so they reach every row whatever
 * filter the table had. Each one saves only when it deleted something.
 */
#include "orders/archive/orders_archive_delete.h"

#include "orders/archive/orders_archive_table.h"

namespace torvix::orders {

namespace {

bool belongsToEntry(const storage::TStoreDataset& orders, const ArchiveEntry& entry,
                    const ArchiveOpening& opening) {
    const auto integer = [&](const char* field) { return orders.fieldByName(field).asInteger(); };
    const std::int64_t time = integer("DATA");
    // Both ends of the time window are inclusive, so a row stamped exactly at entry.dt or
    // entry.dt0 is deleted too.
    return integer("ID_ORD") == entry.idOrd && entry.dt <= time && time <= entry.dt0 &&
           integer("ID_POK") == opening.customer && integer("SOST") == entry.sost &&
           integer("ID_POST") == opening.supplier;
}

}  // namespace

int deleteEntryLines(storage::TStoreTable& orders, const ArchiveEntry& entry, const ArchiveOpening& opening) {
    const WholeTableScope wholeOrders(orders);
    int deleted = 0;
    // From the last row back, so that a deletion does not move the rows still to be seen.
    for (int row = orders.recordCount() - 1; row >= 0; --row) {
        bool belongs = false;
        orders.readRow(row, [&] { belongs = belongsToEntry(orders, entry, opening); });
        if (!belongs) continue;
        // The loop counts rows from 0 but setRecNo counts from 1, so row 0 is record 1.
        orders.setRecNo(row + 1);
        orders.deleteRecord();
        ++deleted;
    }
    if (deleted > 0) orders.Save();
    return deleted;
}

void deleteOrderComment(storage::TStoreTable& orderProperties, std::int64_t idOrd) {
    const WholeTableScope wholeTable(orderProperties);
    if (!orderProperties.Locate("ID_ORD", {storage::Value{idOrd}})) return;
    orderProperties.deleteRecord();
    orderProperties.Save();
}

}  // namespace torvix::orders
