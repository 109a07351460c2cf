/*
 * Shows the catalogue's tiles, or its promotions, in a table view. Its model exposes only row and
 * column counts and accessibility text, and a delegate paints every cell straight from the
 * catalogue. Each tile row or promotion takes two rows: a name row and a picture row. layOut
 * recomputes the column geometry from the width, resets the model and measures the rows; picture
 * rows are then raised while painting through growRow, which defers the change until after the
 * paint. Photos come through ShopWindowPhotoCache, and the current and double-clicked cells are
 * turned into tile indices and emitted.
 */
#include "catalog/shop_window/shop_window_tile_area.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "catalog/shop_window/shop_window_catalogue.h"
#include "catalog/shop_window/shop_window_fonts.h"

namespace torvix::catalog {
namespace {

// The promotion column is never wider than this, even in a wider view.
constexpr int kWidestPromotion = 600;
// The height of a picture row before its photo is known, and of a promotion without a picture.
constexpr int kNoPhotoHeight = 34;
// The space kept on each side of wrapped text; wrappedTextHeight adds it twice.
constexpr int kTextMargin = 2;
constexpr int kPromotionFontSize = 18;

QFont boldFont(QFont font) {
    font.setBold(true);
    return font;
}

// Names wrap between words, and inside a word (an address) only when it is
// wider than the column.
QTextOption wrapping() {
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The height of a wrapped text in a column, with its margins.
int wrappedTextHeight(const QFont& font, const QString& text, int columnWidth) {
    // Lays the text out as drawWrapped will, stacking each line under the previous one. Example:
    // three lines of 15 px in a 100 px column, each 96 px wide, give ceil(45) + 4 = 49.
    QTextLayout layout(text, font);
    layout.setTextOption(wrapping());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Kept at least 1, so a column narrower than both margins still gives a valid line width.
        line.setLineWidth(std::max(1, columnWidth - 2 * kTextMargin));
        line.setPosition({0, height});
        height += line.height();
    }
    layout.endLayout();
    return static_cast<int>(std::ceil(height)) + 2 * kTextMargin;
}

// Uses the same inset and wrap option as wrappedTextHeight, so the text fits the row height
// measured for it.
void drawWrapped(QPainter* painter, const QRect& cell, const QString& text) {
    painter->drawText(QRectF(cell.adjusted(kTextMargin, kTextMargin, -kTextMargin, -kTextMargin)), text,
                      wrapping());
}

QString noPhotoText() {
    return QStringLiteral("НЕТ ФОТО");
}

}  // namespace

class ShopWindowTileArea::Model : public QAbstractTableModel {
public:
    Model(const ShopWindowCatalogue& catalogue, const TileGeometry& geometry, QObject* parent)
        : QAbstractTableModel(parent), catalogue_(catalogue), geometry_(geometry) {}

    // The model stores nothing. The reset only makes the view ask again for the counts, which
    // follow the catalogue's mode and the shared geometry.
    void reset() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        if (parent.isValid()) return 0;
        // Two rows per promotion: rows 2k and 2k + 1 both read promotion k through row / 2.
        if (promotions()) return static_cast<int>(catalogue_.promotions().size()) * 2;
        // The geometry is the area's own member, held by reference, so the counts change as soon
        // as layOut updates it.
        return tileRowCount(static_cast<int>(catalogue_.tiles().size()), geometry_.columns);
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : promotions() ? 1 : geometry_.columns;
    }

    // Name rows hold the name, picture rows the price (a promotion's picture
    // row holds nothing): what the cell says, for the accessibility tools.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole) return {};
        if (promotions()) {
            if (!isNameRow(index.row())) return {};
            return catalogue_.promotions()[static_cast<std::size_t>(index.row() / 2)].name;
        }
        const Tile* tile = tileAt(index);
        if (tile == nullptr) return {};
        return isNameRow(index.row()) ? tile->name : tile->priceText;
    }

    bool promotions() const { return catalogue_.mode() == TileMode::Promotions; }

    // Cells past the last tile in a partly filled row give null, which the delegate paints as
    // plain background.
    const Tile* tileAt(const QModelIndex& index) const {
        const int tile = tileIndexAt(index.row(), index.column(), geometry_.columns);
        if (tile < 0 || tile >= static_cast<int>(catalogue_.tiles().size())) return nullptr;
        return &catalogue_.tiles()[static_cast<std::size_t>(tile)];
    }

    const ShowcaseItem& promotionAt(const QModelIndex& index) const {
        return catalogue_.promotions()[static_cast<std::size_t>(index.row() / 2)];
    }

private:
    const ShopWindowCatalogue& catalogue_;
    const TileGeometry& geometry_;
};

class ShopWindowTileArea::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(ShopWindowTileArea& area) : QStyledItemDelegate(&area), area_(area) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Saved and restored so the clip, font, pen and brush set for one cell do not leak into
        // the next.
        painter->save();
        painter->setClipRect(option.rect);
        if (area_.model_->promotions()) {
            paintPromotion(painter, option, index);
        } else if (const Tile* tile = area_.model_->tileAt(index)) {
            if (isNameRow(index.row()))
                paintName(painter, option, tile->name);
            else
                paintPicture(painter, option, *tile, index.row());
        } else {
            painter->fillRect(option.rect, option.palette.base());
        }
        // The selection is a 2-pixel highlight frame, inset by 1 and drawn over whatever the cell
        // painted.
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QPen(option.palette.highlight(), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

private:
    static void paintName(QPainter* painter, const QStyleOptionViewItem& option, const QString& name) {
        painter->fillRect(option.rect, option.palette.window());
        painter->setFont(boldFont(option.font));
        painter->setPen(option.palette.color(QPalette::WindowText));
        drawWrapped(painter, option.rect, name);
    }

    void paintPicture(QPainter* painter, const QStyleOptionViewItem& option, const Tile& tile,
                      int row) const {
        painter->fillRect(option.rect, option.palette.base());
        painter->setFont(boldFont(option.font));
        painter->setPen(option.palette.color(QPalette::Text));
        const TileGeometry& geometry = area_.geometry_;
        // A tile without a photo path skips the cache and is drawn as having no photo.
        const QSize photo = tile.photoPath.isEmpty() ? QSize() : area_.photos_.photoSize(tile.photoPath);
        // Without a photo, the row needs no more than its starting height.
        int needed = kNoPhotoHeight;
        if (photo.isEmpty()) {
            painter->drawText(option.rect, Qt::AlignHCenter | Qt::AlignTop, noPhotoText());
        } else {
            // The placement is computed relative to the cell and then moved to the cell's top-left
            // corner.
            const QRect placed = picturePlacement(photo, geometry.columnWidth, geometry.pictureLimit)
                                     .translated(option.rect.topLeft());
            painter->drawImage(placed.topLeft(), area_.photos_.drawn(tile.photoPath, placed.size()));
            needed = placed.height();
        }
        const QFontMetrics metrics = painter->fontMetrics();
        const QSize textSize(metrics.horizontalAdvance(tile.priceText), metrics.height());
        const PriceLabelPlacement price = priceLabelPlacement(option.rect, textSize);
        painter->setBrush(option.palette.base());
        painter->drawRect(price.frame.adjusted(0, 0, -1, -1));
        painter->drawText(QRect(price.textTopLeft, textSize), Qt::AlignLeft | Qt::AlignTop, tile.priceText);
        // Picture rows start at kNoPhotoHeight. A taller photo asks growRow for its height, which
        // takes effect after this paint, so the next paint shows the photo whole.
        if (needed > option.rect.height()) area_.growRow(row, needed);
    }

    static void paintPromotion(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
        // Every index here comes from the area's Model, so the cast recovers the promotion behind
        // the row.
        const ShowcaseItem& promotion = static_cast<const Model*>(index.model())->promotionAt(index);
        if (isNameRow(index.row())) {
            // Promotion names take the menu palette's colours; their picture rows take the view's
            // base colour.
            painter->fillRect(option.rect, QApplication::palette("QMenu").window());
            painter->setFont(shopWindowFont(option.font, kPromotionFontSize, true));
            painter->setPen(QApplication::palette("QMenu").color(QPalette::WindowText));
            drawWrapped(painter, option.rect, promotion.name);
        } else {
            painter->fillRect(option.rect, option.palette.base());
            // The picture is stretched over the whole cell, whose height measureRows set to the
            // picture's own height.
            if (!promotion.picture.isNull()) painter->drawImage(option.rect, promotion.picture);
        }
    }

    ShopWindowTileArea& area_;
};

ShopWindowTileArea::ShopWindowTileArea(ShopWindowCatalogue& catalogue, QWidget* parent)
    : QTableView(parent), catalogue_(catalogue), model_(new Model(catalogue, geometry_, this)) {
    setObjectName(QStringLiteral("StringGrid2"));
    setModel(model_);
    setItemDelegate(new Delegate(*this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Fixed sections keep the sizes that layOut and growRow set. A minimum of 1 lets rows be set
    // lower than the header's default.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Per-pixel scrolling, because rows can differ greatly in height.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Every change of the current cell, by keyboard or mouse, reports a tile index. An invalid
    // current cell reports nothing.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) emit tileSelected(tileIndexOf(current));
    });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& cell) { emit tileDoubleClicked(tileIndexOf(cell)); });
}

int ShopWindowTileArea::tileIndexOf(const QModelIndex& cell) const {
    // Promotions sit in a single column, so their index is computed with one column.
    return tileIndexAt(cell.row(), cell.column(), model_->promotions() ? 1 : geometry_.columns);
}

void ShopWindowTileArea::showCatalogue() {
    layOut();
}

void ShopWindowTileArea::reloadPhoto(const QString& path) {
    // Dropping the cache entry makes the next paint read and decode the file again.
    photos_.forget(path);
    viewport()->update();
}

// The cell the view makes current on receiving focus is not a click on a tile.
void ShopWindowTileArea::focusInEvent(QFocusEvent* event) {
    // Blocks currentChanged while the base class moves the current cell, so that move emits no
    // tileSelected.
    const QSignalBlocker quiet(selectionModel());
    QTableView::focusInEvent(event);
}

void ShopWindowTileArea::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Promotions keep the column width of their last layOut through resizes.
    if (model_->promotions()) return;
    const TileGeometry resized = tileGeometryFor(width());
    // Only a change in the column count or column width lays the tiles out again; a change of
    // height alone keeps the rows.
    if (resized.columns != geometry_.columns || resized.columnWidth != geometry_.columnWidth) layOut();
}

void ShopWindowTileArea::layOut() {
    // Heights still waiting from the previous layout would belong to other tiles.
    pendingGrowth_.clear();
    // The geometry must be updated before the reset, because the model's counts read it.
    if (!model_->promotions()) geometry_ = tileGeometryFor(width());
    model_->reset();
    const int columnWidth =
        model_->promotions() ? std::min(width(), kWidestPromotion) : geometry_.columnWidth;
    // Widths and heights are set after the reset, once the view has the new row and column counts.
    for (int column = 0; column < model_->columnCount({}); ++column) setColumnWidth(column, columnWidth);
    measureRows();
    viewport()->update();
}

void ShopWindowTileArea::measureRows() {
    const int rows = model_->rowCount({});
    // Promotion rows are measured in full: name rows by wrapping the name in the promotion font,
    // and picture rows at the picture's own height.
    if (model_->promotions()) {
        const QFont font = shopWindowFont(this->font(), kPromotionFontSize, true);
        const int width = columnWidth(0);
        for (int row = 0; row < rows; ++row) {
            const ShowcaseItem& promotion = catalogue_.promotions()[static_cast<std::size_t>(row / 2)];
            const int pictureHeight =
                promotion.picture.isNull() ? kNoPhotoHeight : promotion.picture.height();
            setRowHeight(row,
                         isNameRow(row) ? wrappedTextHeight(font, promotion.name, width) : pictureHeight);
        }
        return;
    }
    const QFont font = boldFont(this->font());
    // A name row is at least one line of the bold font plus its margins, even when every name in
    // it is empty.
    const int minimum = QFontMetrics(font).height() + 2 * kTextMargin;
    // Steps over pairs: row is the name row and row + 1 its picture row, which starts at
    // kNoPhotoHeight and grows when its photo is drawn.
    for (int row = 0; row < rows; row += 2) {
        int height = minimum;
        // The row takes the height of the tallest wrapped name among its tiles.
        for (int column = 0; column < geometry_.columns; ++column)
            if (const Tile* tile = model_->tileAt(model_->index(row, column)))
                height = std::max(height, wrappedTextHeight(font, tile->name, geometry_.columnWidth));
        setRowHeight(row, height);
        setRowHeight(row + 1, kNoPhotoHeight);
    }
}

// Resizing a row while the view paints would disturb the paint; the heights
// are applied right after it.
void ShopWindowTileArea::growRow(int row, int height) {
    // Several requests for one row before the timer fires keep the largest height.
    int& pending = pendingGrowth_[row];
    pending = std::max(pending, height);
    // One zero-delay timer serves every row requested during the same paint.
    if (growthScheduled_) return;
    growthScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        // Rows gone after a new layout, and rows already high enough, are left alone; heights only
        // grow here.
        for (const auto& [grown, grownHeight] : pendingGrowth_)
            if (grown < model_->rowCount({}) && rowHeight(grown) < grownHeight)
                setRowHeight(grown, grownHeight);
        pendingGrowth_.clear();
        growthScheduled_ = false;
    });
}

}  // namespace torvix::catalog
