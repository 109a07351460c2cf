#pragma once

#include <QStyledItemDelegate>

namespace torvix::widgets {

// The grids' current row: its cells are drawn on the button-face colour,
// except the focused cell while the grid has the keyboard focus, which shows
// as selected.
class CurrentRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The colour goes into the cell's options, after the model's own
    // background: painting takes it from there.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace torvix::widgets
