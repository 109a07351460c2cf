#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "orders/order_kind.h"
#include "storage/store_dataset.h"

namespace torvix::orders {

// What the orders archive is opened for: the customer whose orders it lists
// and the kind of the catalogue page the main window showed.
struct ArchiveOpening {
    std::int64_t supplier = 0;  // ID_POST
    std::int64_t customer = 0;  // ID_POK
    OrderKind kind = OrderKind::General;
};

// The list's filter for an entry of the state choice ("Все" is 0, then the
// states from 0 on) and the order kind.
std::string archiveFilterText(int stateIndex, OrderKind kind);

// One entry of the orders archive: the lines of Orders.d with equal order
// number, state, sending time and kind, between their first and last time.
struct ArchiveEntry {
    std::int64_t idOrd = 0;  // ID_ORD, 0 for a draft
    std::int64_t dt = 0;     // the first line's DATA
    std::int64_t dt0 = 0;    // the last line's DATA
    std::int64_t sost = 0;
    std::int64_t vid = 0;
};

// The entry at the current record of the order list.
ArchiveEntry currentEntry(const storage::TStoreDataset& list);

// "Архив от <DT>" for a draft, else "Строки заявки № <ID_ORD> от <DT>".
QString entryCaption(const ArchiveEntry& entry);

// "Удалить заявку № <ID_ORD> ?", or "Удалить заявку от <DT> ?" without a number.
QString deletionQuestion(const ArchiveEntry& entry);

}  // namespace torvix::orders
