/*
 * Drives the data module's two queries for the archive window. qvOrdersList is opened for the
 * supplier and customer and filtered by state and kind. qvORDERS is reopened with the selected
 * entry's parameters to show its lines. Refiltering or reopening the list closes the lines and
 * clears the marks, caption and comment, so the lines always belong to the list's selected entry
 * or are closed. Copying and deleting work on vtOrders and vtOrderProperties through
 * copyMarkedLines, deleteEntryLines and deleteOrderComment.
 */
#include "orders/archive/orders_archive.h"

#include <QFileInfo>

#include "core/win1251_codec.h"
#include "orders/archive/archive_columns.h"
#include "orders/archive/archive_edits.h"
#include "orders/unfiltered_view.h"

namespace torvix::orders {
namespace {

const QString kNoOrderShown = QStringLiteral("Заявка не выбрана");

}  // namespace

OrdersArchive::OrdersArchive(core::TdmVelmar& dm, core::Dialogs& dialogs, const core::Clock& clock,
                             ArchiveOpening opening)
    : dm_(dm),
      dialogs_(dialogs),
      clock_(clock),
      opening_(opening),
      marks_(dm.selectedLines(), dm.qvORDERS),
      caption_(kNoOrderShown) {
    // Marks left in the data module's set from an earlier opening are cleared before any order is
    // shown.
    marks_.reset();
    takeOverLineTitles(dm_);
}

OrdersArchive::~OrdersArchive() {
    dm_.qvORDERS.close();
    dm_.qvOrdersList.close();
}

void OrdersArchive::open() {
    storage::TStoreQuery& list = dm_.qvOrdersList;
    // Closed first, so the new parameters take effect when the list is opened.
    list.close();
    list.paramByName("IdPost").setInteger(opening_.supplier);
    list.paramByName("IdPok").setInteger(opening_.customer);
    list.open();
    // Reapplies the last state choice, which also closes the lines; after a delete the list keeps
    // the user's filter.
    setStateFilter(stateIndex_);
}

void OrdersArchive::setStateFilter(int stateIndex) {
    stateIndex_ = stateIndex;
    storage::TStoreQuery& list = dm_.qvOrdersList;
    // Filtering is switched off around the new text and on again, so the list is filtered anew
    // with it.
    list.setFiltered(false);
    list.setFilter(archiveFilterText(stateIndex, opening_.kind));
    list.setFiltered(true);
    // The shown order may now be filtered out, so its lines close along with their marks.
    closeLines();
}

void OrdersArchive::closeLines() {
    dm_.qvORDERS.close();
    marks_.reset();
    caption_ = kNoOrderShown;
    comment_.clear();
}

bool OrdersArchive::showSelectedOrder() {
    storage::TStoreQuery& list = dm_.qvOrdersList;
    if (!list.active() || list.isEmpty()) return false;
    const ArchiveEntry entry = currentEntry(list);
    caption_ = entryCaption(entry);
    comment_ = orderComment(entry.idOrd);

    storage::TStoreQuery& lines = dm_.qvORDERS;
    lines.close();
    // Each order starts in the order of its lines, as its titles show no marker yet.
    lines.setIndexFieldNames({});
    // DT and DT0 bound the lines by the entry's first and last time, alongside the number, state,
    // kind, supplier and customer.
    const std::pair<const char*, std::int64_t> params[] = {
        {"IdOrd", entry.idOrd},
        {"Dt", entry.dt},
        {"Dt0", entry.dt0},
        {"Sst", entry.sost},
        {"IdPost", opening_.supplier},
        {"IdPok", opening_.customer},
        {"Vid", entry.vid},
    };
    for (const auto& [name, value] : params) lines.paramByName(name).setInteger(value);
    lines.open();
    // The marks hold IDD values of the previous order, so they are cleared once the new lines are
    // open.
    marks_.reset();
    return true;
}

bool OrdersArchive::orderPropertiesExist() const {
    // Sent orders bring their comments; a customer who never sent one has no file yet.
    return QFileInfo::exists(QString::fromStdString(dm_.vtOrderProperties.fileName()));
}

QString OrdersArchive::orderComment(std::int64_t idOrd) {
    if (!orderPropertiesExist()) return {};
    const WholeTableScope wholeTable(dm_.vtOrderProperties);
    const std::vector<storage::Value> found =
        dm_.vtOrderProperties.Lookup("ID_ORD", {storage::Value{idOrd}}, "KMNT");
    if (found.empty()) return {};
    // KMNT is decoded from Windows-1251 before trimming, and only the first match is used.
    return core::win1251::toQString(storage::toText(found[0])).trimmed();
}

bool OrdersArchive::sortLines(const QString& field, widgets::SortMarker marker) {
    storage::TStoreQuery& lines = dm_.qvORDERS;
    const storage::Field* sortField = lines.findField(field.toStdString());
    // Calculated fields are refused as sort keys; on false the window keeps its markers.
    if (!lines.active() || sortField == nullptr || sortField->isCalculated()) return false;
    lines.setSortOptions(widgets::sortOptionsFor(marker));
    lines.setIndexFieldNames(field.toStdString());
    return true;
}

std::optional<CopyResult> OrdersArchive::copyMarkedLines(storage::TStoreDataset& catalogue,
                                                         const std::function<void()>& beforeCopying) {
    storage::TStoreQuery& lines = dm_.qvORDERS;
    if (!lines.active() || lines.isEmpty()) return std::nullopt;
    // The hook runs only when there are lines to copy.
    if (beforeCopying) beforeCopying();
    CopyResult result = orders::copyMarkedLines(lines, marks_, dm_.vtOrders, catalogue, opening_, clock_);
    // The missing codes and the rounded quantities each get their own message, and only when there
    // are any.
    if (!result.missingCodes.isEmpty())
        dialogs_.message(missingCodesMessage(result.missingCodes, opening_.kind));
    if (!result.rounded.empty()) dialogs_.message(roundedQuantitiesMessage(result.rounded));
    return result;
}

bool OrdersArchive::deleteSelectedOrder() {
    storage::TStoreQuery& list = dm_.qvOrdersList;
    if (!list.active() || list.isEmpty()) return false;
    const ArchiveEntry entry = currentEntry(list);
    if (!dialogs_.confirmYesNo(deletionQuestion(entry))) return false;
    const int deleted = deleteEntryLines(dm_.vtOrders, entry, opening_);
    // The comment is deleted even when no lines were, but only for a numbered order and only when
    // the properties file exists.
    if (entry.idOrd > 0 && orderPropertiesExist()) deleteOrderComment(dm_.vtOrderProperties, entry.idOrd);
    // With no lines deleted, the list is not reopened and false is returned.
    if (deleted == 0) return false;
    // Rereads the list with the same parameters and filter, which also closes the lines.
    open();
    return true;
}

}  // namespace torvix::orders
