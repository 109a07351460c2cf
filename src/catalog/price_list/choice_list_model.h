#pragma once

#include <QAbstractListModel>
#include <memory>

#include "catalog/filters/cell_choices.h"

namespace torvix::catalog {

// A filter cell's drop-down list over its choices, read as the list is drawn.
class ChoiceListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows other choices; the same ones again change nothing.
    void setChoices(std::shared_ptr<const CellChoices> choices);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const CellChoices> choices_;
};

}  // namespace torvix::catalog
