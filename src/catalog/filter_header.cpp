/*
 * A horizontal header with a row of editable combo boxes under the titles, one for each filterable
 * column, and sort arrows painted on the titles. Typing restarts a single-shot timer, and
 * filtersChanged fires when it runs out. Choosing an item or pressing Enter fires it at once. The
 * boxes are placed over their sections on every resize, move or geometry change, and their lists
 * are refilled from choicesOf just before they open. setColumns recreates every box.
 */
#include "catalog/filter_header.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "catalog/sort_marker.h"

namespace torvix::catalog {
namespace {

// Filters apply 250 ms after the last keystroke, not once for each letter typed.
constexpr int kTypingPauseMs = 250;
constexpr int kMarkerSize = 8;

void drawSortMarker(QPainter* painter, const QRect& title, SortMarker marker) {
    if (marker == SortMarker::None) return;
    // The arrow sits 4 pixels in from the title's right edge, slightly above its middle.
    const int x = title.right() - kMarkerSize - 4;
    const int y = title.center().y() - kMarkerSize / 4;
    QPainterPath arrow;
    // Down has a flat top and its tip below; Up is its mirror image.
    if (marker == SortMarker::Down) {
        arrow.moveTo(x, y - kMarkerSize / 4);
        arrow.lineTo(x + kMarkerSize, y - kMarkerSize / 4);
        arrow.lineTo(x + kMarkerSize / 2, y + kMarkerSize / 2);
    } else {
        arrow.moveTo(x, y + kMarkerSize / 2);
        arrow.lineTo(x + kMarkerSize, y + kMarkerSize / 2);
        arrow.lineTo(x + kMarkerSize / 2, y - kMarkerSize / 4);
    }
    arrow.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(arrow, QColor(0x40, 0x40, 0x40));
    painter->restore();
}

}  // namespace

FilterHeader::FilterHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(kTypingPauseMs);
    connect(&typingPause_, &QTimer::timeout, this, &FilterHeader::filtersChanged);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::placeCells);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::placeCells);
    connect(this, &QHeaderView::geometriesChanged, this, &FilterHeader::placeCells);
}

void FilterHeader::setColumns(const QStringList& fields, const std::vector<bool>& filterable) {
    const int count = static_cast<int>(fields.size());
    // The old boxes are deleted, and every sort marker goes back to None.
    for (QComboBox* cell : cells_) delete cell;
    cells_.assign(count, nullptr);
    markers_.assign(count, SortMarker::None);
    for (int column = 0; column < count; ++column) {
        // Columns beyond the end of filterable count as filterable. A false entry leaves a null
        // slot and no box.
        if (column < static_cast<int>(filterable.size()) && !filterable[column]) continue;
        auto* cell = new QComboBox(this);
        cell->setObjectName(QStringLiteral("filter") + fields[column]);
        cell->setEditable(true);
        cell->setInsertPolicy(QComboBox::NoInsert);
        cell->setMaxVisibleItems(20);
        cell->installEventFilter(this);
        connect(cell->lineEdit(), &QLineEdit::textEdited, this, [this] { typingPause_.start(); });
        connect(cell, &QComboBox::activated, this, [this] {
            if (filling_) return;
            // Stopping the pending timer keeps the same change from being reported twice.
            typingPause_.stop();
            emit filtersChanged();
        });
        cells_[column] = cell;
        cell->show();
    }
    placeCells();
}

bool FilterHeader::isCell(const QObject* object) const {
    return object != nullptr && std::find(cells_.begin(), cells_.end(), object) != cells_.end();
}

QString FilterHeader::expression(int column) const {
    if (column < 0 || column >= static_cast<int>(cells_.size()) || !cells_[column]) return {};
    return cells_[column]->currentText();
}

void FilterHeader::setExpression(int column, const QString& text) {
    if (column < 0 || column >= static_cast<int>(cells_.size()) || !cells_[column]) return;
    cells_[column]->setEditText(text);
}

void FilterHeader::setSortMarker(int column, SortMarker marker) {
    if (column < 0 || column >= static_cast<int>(markers_.size())) return;
    markers_[column] = marker;
    viewport()->update();
}

SortMarker FilterHeader::sortMarker(int column) const {
    return column >= 0 && column < static_cast<int>(markers_.size()) ? markers_[column] : SortMarker::None;
}

int FilterHeader::titleHeight() const {
    // The title row uses the base header's own height; sizeHint adds one combo box height below
    // it.
    return QHeaderView::sizeHint().height();
}

QSize FilterHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    const int cellHeight = QComboBox().sizeHint().height();
    size.setHeight(size.height() + cellHeight);
    return size;
}

void FilterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QRect title(rect.left(), rect.top(), rect.width(), titleHeight());
    // The title's own painting leaves the painter's clip and state changed:
    // the marker is drawn from a clean state.
    painter->save();
    QHeaderView::paintSection(painter, title, logicalIndex);
    painter->restore();
    drawSortMarker(painter, title, sortMarker(logicalIndex));
    // The box row's background is filled with the window colour, and the combo box widgets lie on
    // top of it.
    painter->fillRect(QRect(rect.left(), title.bottom() + 1, rect.width(), rect.height() - title.height()),
                      palette().window());
}

void FilterHeader::updateGeometries() {
    QHeaderView::updateGeometries();
    placeCells();
}

void FilterHeader::placeCells() {
    const int top = titleHeight();
    const int height = this->height() - top;
    for (int column = 0; column < static_cast<int>(cells_.size()); ++column) {
        QComboBox* cell = cells_[column];
        if (!cell) continue;
        // A hidden column hides its box. sectionViewportPosition includes the scroll offset, so
        // boxes line up with the visible titles.
        if (isSectionHidden(column)) {
            cell->hide();
            continue;
        }
        cell->setGeometry(sectionViewportPosition(column), top, sectionSize(column), height);
        cell->show();
    }
}

bool FilterHeader::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a cell applies the filters, and goes no further: the grid
    // under the cells would take it for adding the product.
    if (event->type() == QEvent::KeyPress && isCell(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            typingPause_.stop();
            emit filtersChanged();
            return true;
        }
    }
    // The drop-down is filled with the column's values when it opens.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
        for (int column = 0; column < static_cast<int>(cells_.size()); ++column) {
            QComboBox* cell = cells_[column];
            if (cell != watched || !choicesOf) continue;
            // A list opens on a mouse press, F4 or Alt+Down; other keys leave the list as it is.
            const bool opens = event->type() == QEvent::MouseButtonPress ||
                               static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 ||
                               (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
                                (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier));
            if (!opens) break;
            // The typed text is kept and put back after refilling, so clearing the items does not
            // lose it. filling_ keeps activated from firing a filter meanwhile.
            const QString typed = cell->currentText();
            filling_ = true;
            cell->clear();
            cell->addItems(choicesOf(column));
            cell->setEditText(typed);
            filling_ = false;
            break;
        }
    }
    // The event still reaches the box, so the list opens with the new items.
    return QHeaderView::eventFilter(watched, event);
}

}  // namespace torvix::catalog
