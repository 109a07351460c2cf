#pragma once

#include <QString>
#include <cstdint>

#include "storage/store_dataset.h"

// One entry of the orders archive: the lines of Orders.d with equal order
// number, state, sending time and kind, between their first and last time.
namespace torvix::orders {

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
