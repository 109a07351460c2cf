/*
 * Shows a price list as a read-only QTableView over a CatalogueModel, with a FilterHeader as its
 * titles. The grid and the dataset follow each other: changing the current cell moves the
 * dataset's record, and followDataset moves the current cell to the record. Column widths come
 * from fitColumnWidths, using each field's display width and any width the user chose. All rows
 * share one height. A drag on a column or row border is only recorded while it happens; the mouse
 * release on either header then applies it and emits layoutChosen once.
 */
#include "catalog/price_list/catalogue_grid.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "catalog/price_list/catalogue_model.h"
#include "catalog/price_list/column_widths.h"
#include "catalog/price_list/elided_text_tips.h"
#include "catalog/price_list/filter_header.h"
#include "catalog/price_list/mark_delegate.h"
#include "catalog/price_list/mark_pictures.h"
#include "core/win1251_codec.h"

namespace torvix::catalog {
namespace {

// Cell font size in pixels used until setCellPixelSize is called again.
constexpr int kDefaultCellPixels = 12;
constexpr int kTitlePixels = 16;
// The strip left of the rows whose borders the user drags to set the height.
constexpr int kRowHandleWidth = 12;

// Price, weight and the texts take part in fitting; small numbers keep their width.
bool fitted(const storage::Field& field) {
    using storage::DataType;
    // Strings take part only from kFittedFieldSize bytes up: a string field of size 4 keeps its
    // width, one of size 40 is fitted; other integer types never are.
    switch (field.dataType()) {
        case DataType::String:
            return field.size() >= kFittedFieldSize;
        case DataType::Float:
        case DataType::Currency:
        case DataType::LargeInt:
        case DataType::DateTime:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The filter header must be installed before anything that uses header_. Both header viewports are
// filtered so that the end of a border drag can be seen.
CatalogueGrid::CatalogueGrid(QWidget* parent) : QTableView(parent) {
    header_ = new FilterHeader(this);
    setHorizontalHeader(header_);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setBold(true);
    titleFont.setPixelSize(kTitlePixels);
    header_->setFont(titleFont);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setTextElideMode(Qt::ElideRight);
    connect(header_, &QHeaderView::sectionClicked, this, &CatalogueGrid::titleClicked);

    setItemDelegate(new MarkDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setTabKeyNavigation(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setFixedWidth(kRowHandleWidth);
    verticalHeader()->viewport()->installEventFilter(this);
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int, int, int height) { draggedRowHeight_ = height; });
    header_->viewport()->installEventFilter(this);
    connect(header_, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { columnDragged(column, width); });
    verticalScrollBar()->setTracking(true);  // dragging the thumb scrolls at once
    ElidedTextTips::install(this);
    // Runs last because it uses header_; its fitColumns returns at once while no model is bound.
    setCellPixelSize(kDefaultCellPixels);
}

void CatalogueGrid::setCatalogueModel(CatalogueModel* model) {
    model_ = model;
    setModel(model);
    // The filter header asks the model for a column's choices only when it needs them, and the
    // model gathers them then.
    header_->choicesOf = [model](int column) { return model->choices(column); };
}

void CatalogueGrid::setCellPixelSize(int pixels) {
    QFont cellFont(QStringLiteral("Tahoma"));
    cellFont.setPixelSize(pixels);
    setFont(cellFont);
    header_->setFont(header_->font());  // the titles keep their own font
    header_->setCellFont(cellFont);
    // Leaves room for a mark as well as a line of text: with a text height of 14 and marks of 16
    // pixels, rows are max(16, 18) = 18.
    fontRowHeight_ = std::max(QFontMetrics(cellFont).height() + 2, kMarkSize + 2);
    applyRowHeight();
    fitColumns();
}

void CatalogueGrid::setChosenLayout(const QHash<QString, int>& widths, int rowHeight) {
    chosenWidths_ = widths;
    chosenRowHeight_ = rowHeight;
    applyRowHeight();
    fitColumns();
}

// Every row gets one height. Rows keep no heights of their own, and the
// header's report of each row's change is held back: with a whole catalogue
// in the grid that would be one report per product.
void CatalogueGrid::applyRowHeight() {
    // A chosen height is still raised to the mark height plus 2; 0 falls back to the font's
    // height.
    const int height = chosenRowHeight_ > 0 ? std::max(chosenRowHeight_, kMarkSize + 2) : fontRowHeight_;
    QHeaderView* rows = verticalHeader();
    // blockSignals returns the earlier state, and it is restored rather than forced off.
    const bool blocked = rows->blockSignals(true);
    rows->setDefaultSectionSize(height);
    rows->blockSignals(blocked);
    // The header's signals were held back, so the view's geometry and painting are requested here.
    updateGeometries();
    viewport()->update();
}

void CatalogueGrid::fitColumns() {
    // fitting_ stops re-entry: resizeSection below reports sectionResized, which would otherwise
    // reach columnDragged and record the fitted width as the user's.
    if (!model_ || fitting_) return;
    const int charWidth = QFontMetrics(font()).averageCharWidth();
    std::vector<ColumnWidthRequest> requests;
    for (const auto& column : model_->columns()) {
        // A field with no display width set counts as 12 characters.
        const int chars = column.setup.widthChars > 0 ? column.setup.widthChars : 12;
        // Room for the marks drawn in the code and price cells.
        const bool marked = column.fieldName.endsWith(QLatin1String("PRODUCTID")) ||
                            column.fieldName == QLatin1String("CENA");
        const auto chosen = chosenWidths_.constFind(column.fieldName);
        // Width asked = characters × average character width + 8, plus two marks for the code and
        // price columns; 10 characters at 7 pixels give 78.
        requests.push_back({chars * charWidth + 8 + (marked ? 2 * kMarkSize : 0), fitted(*column.field),
                            chosen == chosenWidths_.cend() ? std::nullopt : std::optional<int>(*chosen)});
    }
    fitting_ = true;
    const std::vector<int> widths = fitColumnWidths(requests, viewport()->width());
    // The widths follow the model's column order, so they are applied to logical sections.
    for (std::size_t i = 0; i < widths.size(); ++i) header_->resizeSection(static_cast<int>(i), widths[i]);
    fitting_ = false;
}

void CatalogueGrid::columnDragged(int column, int width) {
    // Ignores widths set by fitColumns itself and sections beyond the model's columns.
    if (fitting_ || !model_ || column < 0 || column >= static_cast<int>(model_->columns().size())) return;
    // Kept by field name, so the choice holds however the columns are ordered. The refit then lets
    // the other columns absorb the change. The signal waits for the release.
    chosenWidths_.insert(model_->columns()[column].fieldName, width);
    layoutDragged_ = true;
    fitColumns();
}

bool CatalogueGrid::eventFilter(QObject* watched, QEvent* event) {
    // A drag on a border of the titles or the rows ends with the button's release.
    const bool onBorders = watched == header_->viewport() || watched == verticalHeader()->viewport();
    if (onBorders && event->type() == QEvent::MouseButtonRelease) {
        // A row drag takes effect only now, using the last height the vertical header reported.
        if (draggedRowHeight_ > 0) {
            chosenRowHeight_ = draggedRowHeight_;
            draggedRowHeight_ = 0;
            applyRowHeight();
            layoutDragged_ = true;
        }
        // One layoutChosen per drag, however many resize reports the drag produced.
        if (layoutDragged_) {
            layoutDragged_ = false;
            emit layoutChosen();
        }
    }
    // The filter never consumes the event; the headers still handle it.
    return QTableView::eventFilter(watched, event);
}

void CatalogueGrid::followDataset() {
    if (!model_ || !model_->dataset() || !model_->dataset()->active()) return;
    // recNo counts from 1 and rows from 0: record 1 is row 0. A recNo of 0 or less means no
    // record, and the grid stays.
    const int row = model_->dataset()->recNo() - 1;
    if (row < 0) return;
    // Keeps the current column, or column 0 when there is no current cell.
    const int column = std::max(0, currentIndex().column());
    const QModelIndex target = model_->index(row, column);
    if (target != currentIndex()) setCurrentIndex(target);
    scrollTo(target);
}

void CatalogueGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update();  // the whole current row is drawn in its own colour
    if (!model_ || !model_->dataset() || !current.isValid()) return;
    storage::TStoreDataset& dataset = *model_->dataset();
    // Guarded, so when followDataset sets the current cell it does not move the record a second
    // time.
    if (dataset.active() && dataset.recNo() != current.row() + 1) dataset.setRecNo(current.row() + 1);
}

void CatalogueGrid::keyPressEvent(QKeyEvent* event) {
    // Commands that commandForKey recognises are handed on as signals, and the table never sees
    // the key.
    switch (commandForKey(event->key(), event->modifiers())) {
        case GridCommand::AddProduct:
            emit addProductRequested();
            return;
        case GridCommand::Slide:
            emit slideRequested();
            return;
        case GridCommand::RefreshPhoto:
            emit photoRefreshRequested();
            return;
        case GridCommand::Find:
            emit findRequested();
            return;
        case GridCommand::None:
            break;
    }
    const QString text = event->text();
    // Only one printable, non-blank character starts type-to-find. Shift is allowed, so capitals
    // count; Ctrl and Alt keys go to the table.
    const bool typing = text.size() == 1 && text[0].isPrint() && !text[0].isSpace() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typing) {
        findTyped(text[0]);
        return;
    }
    QTableView::keyPressEvent(event);
}

void CatalogueGrid::findTyped(QChar letter) {
    if (!model_ || !model_->dataset() || !currentIndex().isValid()) return;
    const auto& column = model_->columns()[currentIndex().column()];
    // Type-to-find works only in string columns; other columns ignore the letter.
    if (column.field->dataType() != storage::DataType::String) return;
    // typeToFind_ builds the prefix from this letter and the time given by clock.
    const QString prefix = typeToFind_.type(letter, clock());
    storage::TStoreDataset& dataset = *model_->dataset();
    // When Locate finds nothing, the dataset is returned to this record so the grid and the
    // dataset still agree.
    const storage::Bookmark before = dataset.bookmark();
    if (dataset.Locate(column.fieldName.toStdString(), {storage::Value(core::win1251::fromQString(prefix))},
                       {.caseInsensitive = true, .partialKey = true}))
        followDataset();
    else
        dataset.gotoBookmark(before);
}

void CatalogueGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    // The clicked cell becomes current first, so the request acts on the clicked row's record.
    if (index.isValid() && doubleClickAddsProduct(index.column())) {
        setCurrentIndex(index);
        emit addProductRequested();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void CatalogueGrid::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first so the current cell already follows the click.
    QTableView::mouseReleaseEvent(event);
    if (!model_ || !indexAt(event->pos()).isValid()) return;
    std::vector<GridColumn> columns;
    // Collects at most the first three shown columns in screen order, with their widths, for
    // clickOpensSlide.
    for (int visual = 0; visual < header_->count() && columns.size() < 3; ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (header_->isSectionHidden(logical)) continue;
        columns.push_back({model_->columns()[logical].fieldName, header_->sectionSize(logical)});
    }
    // The offset turns the click into content coordinates: a click at x 20 with the grid scrolled
    // by 100 is tested at 120.
    if (clickOpensSlide(event->pos().x() + horizontalOffset(), columns)) emit slideRequested();
}

void CatalogueGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Keeps the columns fitted to the grid's new width.
    fitColumns();
}

}  // namespace torvix::catalog
