/*
 * Draws a price list cell normally, then lays the marks from the model's MarksRole list in a row
 * over its top-left corner.
 */
#include "catalog/price_list/mark_delegate.h"

#include <QPainter>

#include "catalog/price_list/catalogue_model.h"
#include "catalog/price_list/mark_pictures.h"

namespace torvix::catalog {

void MarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    widgets::CurrentRowDelegate::paint(painter, option, index);
    const QVariantList marks = index.data(CatalogueModel::MarksRole).toList();
    // Marks start 1 pixel in and sit 1 pixel apart.
    int x = option.rect.left() + 1;
    for (const QVariant& mark : marks) {
        painter->drawPixmap(x, option.rect.top() + 1, markPicture(static_cast<GridMark>(mark.toInt())));
        x += kMarkSize + 1;
    }
}

}  // namespace torvix::catalog
