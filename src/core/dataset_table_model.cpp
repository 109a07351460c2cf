/*
 * Presents a storage dataset to Qt views as a flat table. setDataset stores the dataset and the
 * wanted field names, and reload resolves those names to Field pointers and caches the record
 * count inside a model reset. rowCount and columnCount answer only from that cache, so reload must
 * run after the dataset's records or filter change and before views read again. data gives readRow
 * the row and reads the field inside its callback, turning Windows-1251 text into QString;
 * headerData gives display labels or raw field names.
 */
#include "core/dataset_table_model.h"

#include "core/win1251_codec.h"

namespace torvix::core {
namespace {

// True for the integer, auto-increment, float and currency types; these cells align right and give
// a double under EditRole.
bool holdsNumber(storage::DataType type) {
    using storage::DataType;
    return type == DataType::Integer || type == DataType::SmallInt || type == DataType::Word ||
           type == DataType::LargeInt || type == DataType::AutoInc || type == DataType::Float ||
           type == DataType::Currency;
}

}  // namespace

void DatasetTableModel::setDataset(storage::TStoreDataset* dataset, const QStringList& fieldNames) {
    dataset_ = dataset;
    fieldNames_ = fieldNames;
    reload();
}

void DatasetTableModel::reload() {
    beginResetModel();
    fields_.clear();
    rowCount_ = 0;
    // A null or closed dataset leaves zero rows and columns; names that findField does not find
    // are skipped, so there can be fewer columns than fieldNames_.
    if (dataset_ && dataset_->active()) {
        for (const QString& name : fieldNames_)
            if (storage::Field* field = dataset_->findField(name.toStdString())) fields_.push_back(field);
        rowCount_ = dataset_->recordCount();
    }
    endResetModel();
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_;
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount_) return {};
    const storage::Field& field = *fields_[index.column()];
    const bool number = holdsNumber(field.dataType());
    if (role == Qt::TextAlignmentRole)
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    QVariant value;
    // The field is read inside the readRow callback, which is given the row; the result leaves
    // through the captured value.
    dataset_->readRow(index.row(), [&] {
        if (field.isNull()) return;
        if (role == Qt::EditRole && number)
            value = field.asFloat();
        else
            value = win1251::toQString(field.displayText());
    });
    // A null field stays an invalid QVariant under EditRole, but DisplayRole turns it into an
    // empty string.
    return role == Qt::DisplayRole && value.isNull() ? QVariant(QString()) : value;
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(fields_.size()))
        return {};
    // FieldNameRole answers with the engine's field name rather than the label, and is checked
    // before the DisplayRole filter below.
    if (role == FieldNameRole) return QString::fromStdString(fields_[section]->name());
    if (role != Qt::DisplayRole) return {};
    return win1251::toQString(fields_[section]->displayLabel());
}

}  // namespace torvix::core
