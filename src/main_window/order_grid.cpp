/*
 * A widget holding a QTableView over a DatasetTableModel, with a footer strip below it: one bold
 * label per column, filled only for the summed fields. setDataset rebuilds the labels, and both it
 * and reload go through showRows, which restores the current cell, refreshes the sums and aligns
 * the labels. The view's current row and the dataset's record are kept in step both ways: a change
 * of the current cell moves recNo, and showCurrentRecord moves the view to recNo. recNo is 1-based
 * and model rows 0-based. Enter and a double click emit editRequested; a click on a title emits
 * titleClicked.
 */
#include "main_window/order_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/win1251_codec.h"
#include "widgets/current_row_delegate.h"

namespace torvix::main_window {

OrderGrid::OrderGrid(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    view_ = new QTableView(this);
    view_->setObjectName(name + QStringLiteral("View"));
    view_->setModel(&model_);
    view_->setItemDelegate(new widgets::CurrentRowDelegate(view_));
    // Cells are never edited in place; editing goes through editRequested.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->hide();
    // A fixed row height, which also sets the footer's height below.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->horizontalHeader()->setSectionsClickable(true);
    // The filter catches Enter before the view handles it.
    view_->installEventFilter(this);
    footer_ = new QWidget(this);
    footer_->setAutoFillBackground(true);
    footer_->setBackgroundRole(QPalette::Mid);
    // The footer is one row high plus two pixels.
    footer_->setFixedHeight(view_->verticalHeader()->defaultSectionSize() + 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);
    connect(view_, &QTableView::doubleClicked, this, &OrderGrid::editRequested);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &OrderGrid::titleClicked);
    // On a column resize or a horizontal scroll, the labels are moved so that they stay under
    // their columns.
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, &OrderGrid::placeFooter);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &OrderGrid::placeFooter);
    connect(
        view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) {
            // The whole viewport is repainted, not only the two cells whose current state changed.
            view_->viewport()->update();
            storage::TStoreDataset* dataset = model_.dataset();
            // Example: moving to model row 4 sets recNo 5. The comparison skips setRecNo when the
            // dataset is already there, as it is after showCurrentRecord.
            if (dataset && dataset->active() && current.isValid() && dataset->recNo() != current.row() + 1)
                dataset->setRecNo(current.row() + 1);
        });
}

void OrderGrid::setDataset(storage::TStoreDataset* dataset, const QStringList& fields,
                           const QStringList& summed) {
    // The current column is read before the model reset loses it.
    const int currentColumn = view_->currentIndex().column();
    summed_ = summed;
    model_.setDataset(dataset, fields);
    // The old labels are deleted, and one new label is made per column of the new field list.
    for (QLabel* label : sums_) delete label;
    sums_.clear();
    for (int column = 0; column < model_.columnCount(); ++column) {
        auto* label = new QLabel(footer_);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        sums_.push_back(label);
    }
    showRows(currentColumn);
}

void OrderGrid::reload() {
    const int currentColumn = view_->currentIndex().column();
    model_.reload();
    showRows(currentColumn);
}

// After the model's reset, which forgets the current cell: the row of the
// dataset's record is made current again, in the column given.
void OrderGrid::showRows(int currentColumn) {
    showCurrentRecord(currentColumn);
    for (int column = 0; column < static_cast<int>(sums_.size()); ++column)
        sums_[column]->setText(footerText(column));
    placeFooter();
}

QString OrderGrid::footerText(int column) const {
    // The field name comes from the header's FieldNameRole, so the sum follows the field rather
    // than the column's position.
    const QString field =
        model_.headerData(column, Qt::Horizontal, core::DatasetTableModel::FieldNameRole).toString();
    storage::TStoreDataset* dataset = model_.dataset();
    // An inactive dataset or a field not listed as summed gives an empty footer cell.
    if (!dataset || !dataset->active() || !summed_.contains(field)) return {};
    const storage::Field& summedField = dataset->fieldByName(field.toStdString());
    double sum = 0;
    for (int row = 0; row < model_.rowCount(); ++row)
        dataset->readRow(row, [&] { sum += summedField.asFloat(); });
    return QString::number(sum, 'f', 2);
}

QSize OrderGrid::minimumSizeHint() const {
    // The titles are as high as a line at least, also before the grid has columns.
    const int line = view_->verticalHeader()->defaultSectionSize();
    const int oneLine = std::max(view_->horizontalHeader()->sizeHint().height(), line) + line +
                        view_->horizontalScrollBar()->sizeHint().height() + 2 * view_->frameWidth();
    return {QWidget::minimumSizeHint().width(), oneLine + footer_->height()};
}

void OrderGrid::followDataset() {
    showCurrentRecord(view_->currentIndex().column());
}

void OrderGrid::showCurrentRecord(int column) {
    storage::TStoreDataset* dataset = model_.dataset();
    // With no record there is no row to make current, so the view is left unchanged.
    if (!dataset || !dataset->active() || dataset->isEmpty()) return;
    // An invalid current index has column -1, so max brings it to column 0. Example: recNo 3 and
    // column -1 give index (2, 0).
    const QModelIndex target = model_.index(dataset->recNo() - 1, std::max(0, column));
    view_->setCurrentIndex(target);
    view_->scrollTo(target);
}

void OrderGrid::placeFooter() {
    QHeaderView* header = view_->horizontalHeader();
    const int left = view_->frameWidth();
    for (int column = 0; column < static_cast<int>(sums_.size()); ++column) {
        QLabel* label = sums_[column];
        // A hidden column's label is hidden too.
        label->setVisible(!header->isSectionHidden(column));
        // The x position adds the frame to the column's viewport position, so scrolling moves the
        // label. The label is 4 pixels narrower than its column.
        label->setGeometry(left + header->sectionViewportPosition(column), 0, header->sectionSize(column) - 4,
                           footer_->height());
    }
}

bool OrderGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter with Shift, Ctrl or Alt is left to the view.
        const bool modified = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (enter && !modified) {
            emit editRequested();
            // Returning true consumes the key, so the view never handles a plain Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace torvix::main_window
