#include "core/dataset_table_model.h"

#include "core/win1251_codec.h"

namespace torvix::core {

void DatasetTableModel::setDataset(storage::TStoreDataset* dataset, const QStringList& fieldNames) {
    dataset_ = dataset;
    fieldNames_ = fieldNames;
    reload();
}

void DatasetTableModel::reload() {
    beginResetModel();
    fields_.clear();
    rowCount_ = 0;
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
    if (role == Qt::TextAlignmentRole) {
        using storage::DataType;
        const DataType type = field.dataType();
        const bool number = type == DataType::Integer || type == DataType::SmallInt ||
                            type == DataType::Float || type == DataType::Currency ||
                            type == DataType::LargeInt || type == DataType::Word;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    QString text;
    dataset_->readRow(index.row(),
                      [&] { text = field.isNull() ? QString() : win1251::toQString(field.displayText()); });
    return text;
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(fields_.size()))
        return {};
    if (role == FieldNameRole) return QString::fromStdString(fields_[section]->name());
    if (role != Qt::DisplayRole) return {};
    return win1251::toQString(fields_[section]->displayLabel());
}

}  // namespace torvix::core
