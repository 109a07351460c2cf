#pragma once

#include "orders/archive/orders_archive_entry.h"
#include "orders/archive/orders_archive_opening.h"
#include "storage/store_table.h"

namespace torvix::orders {

// Deletes the lines of an archive entry from the orders table: every line of
// the customer with the entry's order number and state whose time lies
// between the entry's first and last, whatever its kind. The supplier is the
// one the archive was opened for, as in the list, so that no entry is left
// half deleted. The table is saved when anything was deleted; the number of
// deleted lines is returned.
int deleteEntryLines(storage::TStoreTable& orders, const ArchiveEntry& entry, const ArchiveOpening& opening);

// Deletes the comment row of an order number from ordrprpts.d and saves it.
void deleteOrderComment(storage::TStoreTable& orderProperties, std::int64_t idOrd);

}  // namespace torvix::orders
