#pragma once

#include <QString>
#include <QStringList>

#include "core/ports.h"
#include "orders/archive/archive_entry.h"
#include "orders/archive/archive_marks.h"
#include "orders/rounded_quantities.h"
#include "storage/store_table.h"

// What the orders archive changes in the data module's tables: marked lines
// copied into the current order, an entry and its comment deleted.
namespace torvix::orders {

struct CopyResult {
    int copied = 0;
    QStringList missingCodes;              // marked products the catalogue lacks, in line order
    std::vector<RoundedQuantity> rounded;  // quantities rounded up to whole packs, in line order
};

// Copies the marked lines into the current order of the opening's customer:
// a product already there with the same type and kind gets the archived
// quantity and comment, the catalogue's base price and the time of now, a
// new one becomes a new numbered line. Quantities follow the packing rule.
// Products are looked up in the whole catalogue (catalogueProducts),
// whatever the price list's page and filters; a line keeps its kind, and
// products that left the catalogue are skipped. The orders table is saved;
// the archive itself is left as it was.
CopyResult copyMarkedLines(storage::TStoreDataset& lines, const LineMarks& marks,
                           storage::TStoreTable& orders, storage::TStoreDataset& catalogue,
                           const ArchiveOpening& opening, const core::Clock& clock);

// "Товар с такими кодами <codes> отсутствует в прайсе OUTLET !" or "… в ОБЩЕМ прайсе !".
QString missingCodesMessage(const QStringList& codes, OrderKind kind);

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
