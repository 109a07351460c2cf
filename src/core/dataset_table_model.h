#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "storage/store_dataset.h"

// A grid's rows over any dataset of the engine: the chosen fields as
// columns under their display labels, the records of the view as rows.
// Cells give their display text; Qt::EditRole gives a number field's value
// as a double (for writers that keep numbers as numbers).
namespace torvix::core {

class DatasetTableModel : public QAbstractTableModel {
public:
    // A title's field name, for the columns' own business (sorting, sums).
    static constexpr int FieldNameRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    // Binds an open dataset (nullptr unbinds) and the fields to show, in order.
    void setDataset(storage::TStoreDataset* dataset, const QStringList& fieldNames);
    storage::TStoreDataset* dataset() const { return dataset_; }
    // After the view changed: filter, records, reopening.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    storage::TStoreDataset* dataset_ = nullptr;
    QStringList fieldNames_;
    std::vector<storage::Field*> fields_;
    int rowCount_ = 0;
};

}  // namespace torvix::core
