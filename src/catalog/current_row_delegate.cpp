/*
 * Paints the current row apart from the others. Its cells lose the selected state and take the
 * palette's button colour, except the current cell while the view has focus. Other rows paint
 * normally.
 */
#include "catalog/current_row_delegate.h"

#include <QAbstractItemView>

namespace torvix::catalog {

void CurrentRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view || view->currentIndex().row() != index.row()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    const bool focusedCell = index == view->currentIndex() && view->hasFocus();
    if (!focusedCell) {
        cell.state &= ~QStyle::State_Selected;
        cell.backgroundBrush = option.palette.button();
    }
    QStyledItemDelegate::paint(painter, cell, index);
}

}  // namespace torvix::catalog
