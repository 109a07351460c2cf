#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// Where the shop window puts its tiles: how many columns a width holds, how
// high a picture may be, and where a tile's picture and price go. A tile is
// a pair of rows: the name above, the picture and price below.
namespace torvix::catalog {

struct TileGeometry {
    int columns = 3;
    int pictureLimit = 200;  // the height of a picture that is not wider than high
    int columnWidth = 0;
};

// 200-pixel columns when three or more fit, else 150-pixel ones when three
// fit, else 110-pixel ones. An area narrower than 110 pixels still gets one
// column (limit 110), at least one pixel wide; drawing clips to the cell.
TileGeometry tileGeometryFor(int areaWidth);

// Two rows per started line of tiles, plus a pair for the line after the last
// full one: (products ÷ columns + 1) × 2.
int tileRowCount(int products, int columns);

// The tile a cell belongs to: (row ÷ 2) × columns + column.
int tileIndexAt(int row, int column, int columns);
inline bool isNameRow(int row) {
    return row % 2 == 0;
}

// The picture's rectangle in a picture cell, relative to the cell's top left:
// a picture wider than high fills the column width, its height in proportion;
// any other is as high as the limit and centred.
QRect picturePlacement(QSize picture, int columnWidth, int pictureLimit);

// The price text and its frame in a picture cell of the given rectangle: the
// text centred, 18 pixels above the cell's bottom.
struct PriceLabelPlacement {
    QPoint textTopLeft;
    QRect frame;
};
PriceLabelPlacement priceLabelPlacement(const QRect& cell, QSize textSize);

// The web address a promotion's name carries: from "http://" up to
// ". Все вопросы" or the end. When only "http://" itself is found the whole
// name is the address; a name without "http://" has none. The name is trimmed first.
std::optional<QString> promotionAddress(const QString& name);

}  // namespace torvix::catalog
