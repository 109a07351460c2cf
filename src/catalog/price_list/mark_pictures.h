#pragma once

#include <QPixmap>

#include "catalog/price_list/cell_style.h"

// The small pictures drawn into price list cells, painted by the program
// itself: a camera for a photo, a page for a description, arrows for price
// changes, stars for new products and special offers, a snowflake for
// seasonal goods.
namespace torvix::catalog {

inline constexpr int kMarkSize = 12;

const QPixmap& markPicture(GridMark mark);

}  // namespace torvix::catalog
