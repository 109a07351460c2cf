/*
 * A single-column table view of brands. A model exposes the caller's vector by reference (name,
 * picture and size per row), and a delegate paints either the picture over the whole cell or the
 * name in blue. The view fixes the column width and each row height at construction from the size
 * hints. A choice is reported as brandChosen on a press or on a key that moves the current row;
 * clearChoice drops the selection without emitting selection signals.
 */
#include "catalog/shop_window/shop_window_brand_list.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "catalog/shop_window/shop_window_fonts.h"

namespace torvix::catalog {
namespace {

// The column width in pixels, also used as the width of every size hint.
constexpr int kColumnWidth = 162;
// The row height of a brand without a picture; a pictured brand's row is as high as its picture,
// so a 162x90 picture gives a 90-pixel row.
constexpr int kNameRowHeight = 60;
// The gap in pixels between the cell top and the top of the name text.
constexpr int kNameTop = 14;

class BrandModel : public QAbstractTableModel {
public:
    explicit BrandModel(const std::vector<ShowcaseItem>& brands, QObject* parent)
        : QAbstractTableModel(parent), brands_(brands) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(brands_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const ShowcaseItem& brand = brands_[static_cast<std::size_t>(index.row())];
        switch (role) {
            case Qt::DisplayRole:
                return brand.name;
            case Qt::DecorationRole:
                return brand.picture;
            case Qt::SizeHintRole:
                return QSize(kColumnWidth, brand.picture.isNull() ? kNameRowHeight : brand.picture.height());
            default:
                return {};
        }
    }

private:
    // A reference to the caller's vector, which must outlive the model. Row heights are taken from
    // it only once, in the view's constructor.
    const std::vector<ShowcaseItem>& brands_;
};

class BrandDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        // The clip keeps the name text and the selection frame inside this cell.
        painter->setClipRect(option.rect);
        painter->fillRect(option.rect, option.palette.base());
        const QImage picture = index.data(Qt::DecorationRole).value<QImage>();
        if (!picture.isNull()) {
            // The picture is drawn into the whole cell rectangle, whose height equals the
            // picture's own height.
            painter->drawImage(option.rect, picture);
        } else {
            QFont font = shopWindowFont(QFont(QStringLiteral("Times New Roman")), 20, true);
            painter->setFont(font);
            painter->setPen(Qt::blue);
            const QRect text = option.rect.adjusted(0, kNameTop, 0, 0);
            painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
        }
        // The 2-pixel frame is inset by one pixel so that it stays within the clip.
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QPen(option.palette.highlight(), 2));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }
};

}  // namespace

ShopWindowBrandList::ShopWindowBrandList(const std::vector<ShowcaseItem>& brands, QWidget* parent)
    : QTableView(parent) {
    setObjectName(QStringLiteral("StringGrid1"));
    setModel(new BrandModel(brands, this));
    setItemDelegate(new BrandDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setColumnWidth(0, kColumnWidth);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Heights are set once from each row's size hint; with Fixed resizing they do not change
    // afterwards.
    for (int row = 0; row < model()->rowCount(); ++row)
        setRowHeight(row, model()->index(row, 0).data(Qt::SizeHintRole).toSize().height());
    // The column, both frame sides and the vertical scroll bar's hinted width, so the column keeps
    // its full 162 pixels when the bar is shown; the horizontal bar is always off.
    setFixedWidth(kColumnWidth + 2 * frameWidth() + verticalScrollBar()->sizeHint().width());
    // A press chooses the brand even when it is the current row already (the
    // tiles may show a category meanwhile); the row the view makes current on
    // receiving focus is not a choice.
    connect(this, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit brandChosen(index.row());
    });
}

void ShopWindowBrandList::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    // Comparing the row before and after means keys that do not move the current row, such as Up
    // on the first row, emit nothing.
    if (currentIndex().isValid() && currentIndex() != before) emit brandChosen(currentIndex().row());
}

void ShopWindowBrandList::clearChoice() {
    // The blocker silences the selection model's signals during the clear; the update repaints the
    // viewport so the frame disappears.
    const QSignalBlocker quiet(selectionModel());
    selectionModel()->clear();
    viewport()->update();
}

}  // namespace torvix::catalog
