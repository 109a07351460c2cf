#pragma once

#include "widgets/current_row_delegate.h"

namespace torvix::catalog {

// Paints a price list cell, then its marks over the cell's top-left corner.
class MarkDelegate : public widgets::CurrentRowDelegate {
public:
    using widgets::CurrentRowDelegate::CurrentRowDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace torvix::catalog
