/*
 * Works out the shop-window grid and where things sit in it. tileGeometryFor turns an area width
 * into columns, a picture height limit and a column width. Its columns go to tileRowCount and
 * tileIndexAt, and its width and limit go to picturePlacement. priceLabelPlacement and
 * promotionAddress work on their own.
 */
#include "catalog/shop_window/tile_layout.h"

#include <algorithm>
#include <cmath>

namespace torvix::catalog {

TileGeometry tileGeometryFor(int areaWidth) {
    TileGeometry geometry;
    geometry.columns = areaWidth / 200;
    geometry.pictureLimit = 200;
    // Two columns of 200 are not enough, so narrower columns are tried. For example, 500 pixels
    // give 2 columns here, then 500 / 150 = 3 columns with limit 150; 300 pixels give 1, then 2,
    // then 2 columns with limit 110.
    if (geometry.columns <= 2) {
        geometry.pictureLimit = 150;
        geometry.columns = areaWidth / 150;
        if (geometry.columns < 3) {
            geometry.pictureLimit = 110;
            geometry.columns = std::max(1, areaWidth / 110);
        }
    }
    // The integer sum subtracts 30 pixels shared among the columns, plus one pixel each. For 700
    // pixels this is 700 / 3 − 30 / 3 − 1 = 233 − 10 − 1 = 222.
    geometry.columnWidth = std::max(1, areaWidth / geometry.columns - 30 / geometry.columns - 1);
    return geometry;
}

int tileRowCount(int products, int columns) {
    return (products / columns + 1) * 2;
}

int tileIndexAt(int row, int column, int columns) {
    return (row / 2) * columns + column;
}

QRect picturePlacement(QSize picture, int columnWidth, int pictureLimit) {
    if (picture.isEmpty()) return {};
    if (picture.width() > picture.height()) {
        const int height = static_cast<int>(
            std::lround(static_cast<double>(columnWidth) * picture.height() / picture.width()));
        return {0, 0, columnWidth, height};
    }
    // The picture's width is scaled to the limit, and what is left of the column is split into two
    // margins. For column 222, limit 200 and a 300 × 400 picture: 200 · 300 / 400 = 150, so the
    // margin is 36 and the rectangle is (36, 0, 150, 200).
    const int margin = (columnWidth - pictureLimit * picture.width() / picture.height()) / 2;
    return {margin, 0, columnWidth - 2 * margin, pictureLimit};
}

PriceLabelPlacement priceLabelPlacement(const QRect& cell, QSize textSize) {
    const int left = cell.left() + (cell.width() - textSize.width()) / 2;
    const int top = cell.top() + cell.height() - 18;
    // The frame runs from two pixels before the text to 16 past its end, and
    // one pixel below it.
    return {{left, top}, QRect(left - 2, top - 2, textSize.width() + 18, textSize.height() + 3)};
}

std::optional<QString> promotionAddress(const QString& name) {
    const QString trimmed = name.trimmed();
    const QString scheme = QStringLiteral("http://");
    const qsizetype start = trimmed.indexOf(scheme);
    if (start < 0) return std::nullopt;
    // The search starts at the scheme, so a marker that comes earlier in the name is ignored.
    qsizetype end = trimmed.indexOf(QStringLiteral(". Все вопросы"), start);
    if (end < 0) end = trimmed.size();
    const QString address = trimmed.mid(start, end - start);
    return address.size() > scheme.size() ? address : trimmed;
}

}  // namespace torvix::catalog
