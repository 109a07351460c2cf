/*
 * Lists a CellChoices's texts as a one-column Qt list model; setChoices resets the model only when
 * the shared choices differ.
 */
#include "catalog/price_list/choice_list_model.h"

namespace torvix::catalog {

void ChoiceListModel::setChoices(std::shared_ptr<const CellChoices> choices) {
    if (choices == choices_) return;
    beginResetModel();
    choices_ = std::move(choices);
    endResetModel();
}

int ChoiceListModel::rowCount(const QModelIndex& parent) const {
    // No choices means an empty list.
    return parent.isValid() || !choices_ ? 0 : choices_->count();
}

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const {
    if (!choices_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return choices_->text(index.row());
}

}  // namespace torvix::catalog
