/*
 * Draws every cell of a view's current row unselected on the palette's button brush, except the
 * current cell while the view has keyboard focus.
 */
#include "widgets/current_row_delegate.h"

#include <QAbstractItemView>

namespace torvix::widgets {

void CurrentRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
    // Cells outside a view and cells of other rows keep the options the base class gave them.
    if (!view || view->currentIndex().row() != index.row()) return;
    if (index == view->currentIndex() && view->hasFocus()) return;
    option->state &= ~QStyle::State_Selected;
    option->backgroundBrush = option->palette.button();
}

}  // namespace torvix::widgets
