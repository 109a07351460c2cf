#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/data_module.h"
#include "core/ports.h"
#include "orders/archive/archive_edits.h"
#include "widgets/sort_marker.h"

namespace torvix::orders {

// What the orders archive window does, without the window: the list of the
// customer's orders that left the current order (sent ones and drafts), one
// order's lines with its caption and comment, the marks, copying marked
// lines into the current order and deleting an order. The list and the
// lines are the data module's queries qvOrdersList and qvORDERS; the marks
// live in the data module too.
class OrdersArchive {
public:
    OrdersArchive(core::TdmVelmar& dm, core::Dialogs& dialogs, const core::Clock& clock,
                  ArchiveOpening opening);
    ~OrdersArchive();
    OrdersArchive(const OrdersArchive&) = delete;
    OrdersArchive& operator=(const OrdersArchive&) = delete;

    storage::TStoreQuery& list() { return dm_.qvOrdersList; }
    storage::TStoreQuery& lines() { return dm_.qvORDERS; }
    LineMarks& marks() { return marks_; }

    // Opens the list with every state shown; no order is shown yet.
    void open();
    // The state choice: 0 every state, k the state k - 1; the kind follows the catalogue.
    void setStateFilter(int stateIndex);

    // Shows the order at the list's current record; false when the list is empty.
    bool showSelectedOrder();
    // "Заявка не выбрана" until an order is shown.
    const QString& caption() const { return caption_; }
    // The supplier's comment on the order shown, trimmed.
    const QString& comment() const { return comment_; }
    bool orderShown() const { return dm_.qvORDERS.active(); }

    // Sorts the lines by a stored field; false for a field that cannot be a sort key.
    bool sortLines(const QString& field, widgets::SortMarker marker);

    // Copies the marked lines into the current order, names the codes the
    // catalogue lacks in one message and the quantities rounded up to whole
    // packs in another; nothing when no order with lines is shown.
    // beforeCopying lets the main window's order page follow its catalogue
    // page, so that the lines copied are the ones it shows.
    std::optional<CopyResult> copyMarkedLines(storage::TStoreDataset& catalogue,
                                              const std::function<void()>& beforeCopying);

    // Asks, then deletes the order at the list's current record and its
    // comment; true when lines were deleted (the list is then read again).
    bool deleteSelectedOrder();

private:
    bool orderPropertiesExist() const;
    QString orderComment(std::int64_t idOrd);
    void closeLines();

    core::TdmVelmar& dm_;
    core::Dialogs& dialogs_;
    const core::Clock& clock_;
    ArchiveOpening opening_;
    LineMarks marks_;
    int stateIndex_ = 0;
    QString caption_;
    QString comment_;
};

}  // namespace torvix::orders
