/*
 * Shows the lines dataset through DatasetTableModel with the fields archiveLineFields gives. The
 * FLAG column answers with a check state read from its row, and rows where shippedDiffers holds
 * are coloured. The window calls marksChanged after a mark changes, so views repaint only that
 * column.
 */
#include "orders/archive/archive_lines_model.h"

#include <QColor>

#include "orders/archive/archive_columns.h"

namespace torvix::orders {

void ArchiveLinesModel::setLines(storage::TStoreDataset* lines) {
    fields_ = archiveLineFields();
    setDataset(lines, fields_);
}

QString ArchiveLinesModel::fieldAt(int column) const {
    // Bounded by both the field list and columnCount: an index past either gives an empty name
    // rather than a field.
    return column >= 0 && column < fields_.size() && column < columnCount() ? fields_[column] : QString();
}

void ArchiveLinesModel::marksChanged() {
    const int check = columnOf(QStringLiteral("FLAG"));
    if (rowCount() > 0) emit dataChanged(index(0, check), index(rowCount() - 1, check), {Qt::CheckStateRole});
}

QVariant ArchiveLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || dataset() == nullptr) return {};
    storage::TStoreDataset& lines = *dataset();
    if (role == Qt::BackgroundRole) {
        bool differs = false;
        lines.readRow(index.row(), [&] { differs = shippedDiffers(lines); });
        return differs ? QVariant(QColor(255, 65, 132)) : QVariant();
    }
    // Other columns keep the base model's data. FLAG answers only the check state role, so its raw
    // value never shows as text.
    if (!isCheckColumn(index.column())) return core::DatasetTableModel::data(index, role);
    if (role != Qt::CheckStateRole) return {};
    bool marked = false;
    lines.readRow(index.row(), [&] { marked = lines.fieldByName("FLAG").asBoolean(); });
    return marked ? Qt::Checked : Qt::Unchecked;
}

}  // namespace torvix::orders
