#pragma once

#include <QStringList>

#include "core/dataset_table_model.h"

namespace torvix::orders {

// The shown order's lines: the check column " V" as a check box, and the
// lines whose shipped quantity differs from the ordered one coloured.
class ArchiveLinesModel : public core::DatasetTableModel {
public:
    using core::DatasetTableModel::DatasetTableModel;

    void setLines(storage::TStoreDataset* lines);
    QString fieldAt(int column) const;
    int columnOf(const QString& field) const { return static_cast<int>(fields_.indexOf(field)); }
    bool isCheckColumn(int column) const { return fieldAt(column) == QStringLiteral("FLAG"); }
    // After the marks changed: the check column is read again.
    void marksChanged();

    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList fields_;
};

}  // namespace torvix::orders
