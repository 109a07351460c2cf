/*
 * A read-only price list view that keeps the table engine's current record and the selected cell
 * in step. A cell change writes the dataset's record number, and followDataset moves the selection
 * to that record. Column widths come from each column's setup and are fitted to the viewport on
 * every resize and font change. Command keys and clicks become signals for the owner, and
 * printable keys search the current text column by prefix. Nothing about the model, widths, search
 * or filter drop-downs works until setCatalogueModel is called.
 */
#include "catalog/catalogue_grid.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "catalog/catalogue_model.h"
#include "catalog/filter_header.h"
#include "catalog/mark_delegate.h"
#include "catalog/mark_pictures.h"
#include "core/win1251_codec.h"

namespace torvix::catalog {
namespace {

constexpr int kDefaultCellPixels = 12;
constexpr int kTitlePixels = 16;

// Price, weight and the texts take part in fitting; small numbers keep their width.
bool fitted(const storage::Field& field) {
    using storage::DataType;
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
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalScrollBar()->setTracking(true);  // dragging the thumb scrolls at once
    setCellPixelSize(kDefaultCellPixels);
}

void CatalogueGrid::setCatalogueModel(CatalogueModel* model) {
    model_ = model;
    setModel(model);
    // The lambda keeps the raw model pointer, so the model must outlive the header's use of it.
    header_->choicesOf = [model](int column) { return model->distinctTexts(column); };
}

void CatalogueGrid::setCellPixelSize(int pixels) {
    QFont cellFont(QStringLiteral("Tahoma"));
    cellFont.setPixelSize(pixels);
    setFont(cellFont);
    header_->setFont(header_->font());  // the titles keep their own font
    // Rows are the text height plus 2 pixels, or the mark size plus 2 when the mark is taller.
    verticalHeader()->setDefaultSectionSize(std::max(QFontMetrics(cellFont).height() + 2, kMarkSize + 2));
    fitColumns();
}

void CatalogueGrid::fitColumns() {
    // fitting_ stops a nested call while the sections are being resized.
    if (!model_ || fitting_) return;
    fitting_ = true;
    const auto& columns = model_->columns();
    const int charWidth = QFontMetrics(font()).averageCharWidth();
    const QFontMetrics titleMetrics(header_->font());
    std::vector<int> widths, smallest;
    int fixedWidth = 0, fittedWidth = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto& column = columns[i];
        const int chars = column.setup.widthChars > 0 ? column.setup.widthChars : 12;
        // Room for the title and its sort marker, and for the marks drawn in
        // the code and price cells.
        const int title = titleMetrics.horizontalAdvance(
                              model_->headerData(int(i), Qt::Horizontal, Qt::DisplayRole).toString()) +
                          20;
        const bool marked = column.fieldName.endsWith(QLatin1String("PRODUCTID")) ||
                            column.fieldName == QLatin1String("CENA");
        // The natural width is characters times the average character width, plus 8, plus room for
        // two marks in the code and price columns.
        const int width = std::max(kMinimumColumnWidth, chars * charWidth + 8 + (marked ? 2 * kMarkSize : 0));
        // A fitted column's floor is the title plus 20, capped at twice the natural width: a
        // 40-pixel width with a 110-pixel title gives a floor of 80.
        smallest.push_back(std::max(kMinimumColumnWidth, std::min(title, width * 2)));
        widths.push_back(std::max(width, smallest.back()));
        (fitted(*column.field) ? fittedWidth : fixedWidth) += widths.back();
    }
    // Fixed columns keep their width, and the fitted ones share what is left of the viewport.
    const int available = viewport()->width() - fixedWidth;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        int width = widths[i];
        if (fitted(*columns[i].field) && fittedWidth > 0 && available > 0)
            width = std::max(smallest[i], width * available / fittedWidth);
        header_->resizeSection(static_cast<int>(i), width);
    }
    fitting_ = false;
}

void CatalogueGrid::followDataset() {
    if (!model_ || !model_->dataset() || !model_->dataset()->active()) return;
    // recNo is one-based and rows are zero-based; a record number of 0 or less means there is
    // nothing to show.
    const int row = model_->dataset()->recNo() - 1;
    if (row < 0) return;
    const int column = std::max(0, currentIndex().column());
    const QModelIndex target = model_->index(row, column);
    // The index is set only when it changed, because setting it reaches currentChanged, which
    // writes the record number back.
    if (target != currentIndex()) setCurrentIndex(target);
    scrollTo(target);
}

void CatalogueGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update();  // the whole current row is drawn in its own colour
    if (!model_ || !model_->dataset() || !current.isValid()) return;
    storage::TStoreDataset& dataset = *model_->dataset();
    // Writing only on a difference stops the round trip with followDataset.
    if (dataset.active() && dataset.recNo() != current.row() + 1) dataset.setRecNo(current.row() + 1);
}

void CatalogueGrid::keyPressEvent(QKeyEvent* event) {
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
    // A single visible, non-space character typed without Ctrl or Alt starts a search. Everything
    // else, arrows included, goes to the table view.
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
    if (column.field->dataType() != storage::DataType::String) return;
    const QString prefix = typeToFind_.type(letter, clock());
    storage::TStoreDataset& dataset = *model_->dataset();
    // After a failed search, the dataset is put back on the record it was on.
    const storage::Bookmark before = dataset.bookmark();
    // The search is a case-insensitive prefix match in the column's field, with the prefix
    // converted to the engine's single-byte text.
    if (dataset.Locate(column.fieldName.toStdString(), {storage::Value(core::win1251::fromQString(prefix))},
                       {.caseInsensitive = true, .partialKey = true}))
        followDataset();
    else
        dataset.gotoBookmark(before);
}

void CatalogueGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && doubleClickAddsProduct(index.column())) {
        // The clicked cell is made current first, so the request acts on the clicked product.
        setCurrentIndex(index);
        emit addProductRequested();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void CatalogueGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    if (!model_ || !indexAt(event->pos()).isValid()) return;
    std::vector<GridColumn> columns;
    // Up to three visible columns, in screen order and with their widths, are collected for
    // clickOpensSlide.
    for (int visual = 0; visual < header_->count() && columns.size() < 3; ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (header_->isSectionHidden(logical)) continue;
        columns.push_back({model_->columns()[logical].fieldName, header_->sectionSize(logical)});
    }
    // Adding the horizontal scroll offset makes x relative to the table's content.
    if (clickOpensSlide(event->pos().x() + horizontalOffset(), columns)) emit slideRequested();
}

void CatalogueGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Fitting runs after the base class has resized the viewport, because it reads the viewport's
    // width.
    fitColumns();
}

}  // namespace torvix::catalog
