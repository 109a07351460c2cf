/*
 * Reads the orders list's current record into an ArchiveEntry and builds the list's filter text,
 * the entry's caption and its deletion question. The caption and the question show the time
 * through core::formatStamp.
 */
#include "orders/archive/archive_entry.h"

#include "core/time_stamp.h"

namespace torvix::orders {
namespace {

// The SOST value for which entryCaption writes the draft caption instead of the order number.
constexpr std::int64_t kDraftState = 5;

}  // namespace

std::string archiveFilterText(int stateIndex, OrderKind kind) {
    std::string text;
    // State index 3 gives "SOST = 2 AND VID = …". Index 0 leaves the state out, so every state is
    // listed.
    if (stateIndex > 0) text = "SOST = " + std::to_string(stateIndex - 1) + " AND ";
    return text + "VID = " + std::to_string(vidOf(kind));
}

ArchiveEntry currentEntry(const storage::TStoreDataset& list) {
    const auto integer = [&](const char* field) { return list.fieldByName(field).asInteger(); };
    return {integer("ID_ORD"), integer("DT"), integer("DT0"), integer("SOST"), integer("VID")};
}

QString entryCaption(const ArchiveEntry& entry) {
    const QString time = core::formatStamp(entry.dt);
    if (entry.sost == kDraftState) return QStringLiteral("Архив от ") + time;
    return QStringLiteral("Строки заявки № %1 от %2").arg(entry.idOrd).arg(time);
}

QString deletionQuestion(const ArchiveEntry& entry) {
    if (entry.idOrd != 0) return QStringLiteral("Удалить заявку № %1 ?").arg(entry.idOrd);
    return QStringLiteral("Удалить заявку от %1 ?").arg(core::formatStamp(entry.dt));
}

}  // namespace torvix::orders
