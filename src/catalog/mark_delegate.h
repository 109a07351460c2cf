#pragma once

#include <QStyledItemDelegate>

namespace torvix::catalog {

// Paints a price list cell, then its marks over the cell's top-left corner.
class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace torvix::catalog
