#include "catalog/price_list/filter_header.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeaderV2>
#include <QToolTip>
#include <algorithm>

#include "catalog/price_list/choice_list_model.h"
#include "catalog/price_list/elided_text_tips.h"
#include "widgets/sort_marker.h"

namespace torvix::catalog {
namespace {

constexpr int kMarkerSize = 8;
// The part of a title's right end the sort marker takes.
constexpr int kMarkerRoom = kMarkerSize + 8;

void drawSortMarker(QPainter* painter, const QRect& title, widgets::SortMarker marker) {
    if (marker == widgets::SortMarker::None) return;
    const int x = title.right() - kMarkerSize - 4;
    const int y = title.center().y() - kMarkerSize / 4;
    QPainterPath arrow;
    if (marker == widgets::SortMarker::Down) {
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
    // A zero pause: the filters apply once the keys already typed are
    // handled, so a burst of keys costs one pass, not one per key.
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(0);
    connect(&typingPause_, &QTimer::timeout, this, &FilterHeader::filtersChanged);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::placeCells);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::placeCells);
    connect(this, &QHeaderView::geometriesChanged, this, &FilterHeader::placeCells);
}

void FilterHeader::setColumns(const QStringList& fields, const std::vector<bool>& filterable) {
    const int count = static_cast<int>(fields.size());
    for (QComboBox* cell : cells_) delete cell;
    cells_.assign(count, nullptr);
    markers_.assign(count, widgets::SortMarker::None);
    for (int column = 0; column < count; ++column) {
        if (column < static_cast<int>(filterable.size()) && !filterable[column]) continue;
        cells_[column] = newCell(fields[column]);
    }
    placeCells();
}

// A cell lives on the viewport, so that scrolling the titles moves it along.
QComboBox* FilterHeader::newCell(const QString& field) {
    auto* cell = new QComboBox(viewport());
    cell->setObjectName(QStringLiteral("filter") + field);
    cell->setEditable(true);
    cell->setCompleter(nullptr);  // a filter matches anywhere in the text: no completion of its start
    cell->setInsertPolicy(QComboBox::NoInsert);
    cell->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cell->setModel(new ChoiceListModel(cell));
    cell->setMaxVisibleItems(20);
    applyCellFont(cell);
    auto* list = qobject_cast<QListView*>(cell->view());
    if (list) list->setUniformItemSizes(true);
    cell->view()->setTextElideMode(Qt::ElideRight);
    ElidedTextTips::install(cell->view());
    cell->installEventFilter(this);
    connect(cell->lineEdit(), &QLineEdit::textEdited, this, [this] { typingPause_.start(); });
    connect(cell, &QComboBox::activated, this, [this] {
        if (filling_) return;
        typingPause_.stop();
        emit filtersChanged();
    });
    cell->show();
    return cell;
}

void FilterHeader::setCellFont(const QFont& font) {
    // Taken whole: what the font leaves unset would come from the titles' bold font.
    cellFont_ = font;
    cellFont_.setWeight(font.weight());
    cellFont_.setItalic(font.italic());
    for (QComboBox* cell : cells_)
        if (cell) applyCellFont(cell);
}

void FilterHeader::applyCellFont(QComboBox* cell) const {
    cell->setFont(cellFont_);
    cell->view()->setFont(cellFont_);  // the list is a window of its own: it takes no font from the cell
}

void FilterHeader::fillChoices(int column) {
    QComboBox* cell = cells_[column];
    const QString typed = cell->currentText();
    filling_ = true;
    static_cast<ChoiceListModel*>(cell->model())->setChoices(choicesOf(column));
    cell->setEditText(typed);
    filling_ = false;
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

void FilterHeader::setSortMarker(int column, widgets::SortMarker marker) {
    if (column < 0 || column >= static_cast<int>(markers_.size())) return;
    markers_[column] = marker;
    viewport()->update();
}

widgets::SortMarker FilterHeader::sortMarker(int column) const {
    return column >= 0 && column < static_cast<int>(markers_.size()) ? markers_[column]
                                                                     : widgets::SortMarker::None;
}

// The height of one line of title, from the titles' font alone. The
// header's own hint follows the state of its sections; it was seen at
// nothing after a filter emptied the list, which laid the cells over the titles.
int FilterHeader::titleHeight() const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.text = QStringLiteral("Wg");
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this).height();
}

QSize FilterHeader::sizeHint() const {
    const auto cell = std::find_if(cells_.begin(), cells_.end(), [](QComboBox* c) { return c != nullptr; });
    const int cellHeight =
        cell != cells_.end() ? (*cell)->sizeHint().height() : QComboBox().sizeHint().height();
    return {QHeaderView::sizeHint().width(), titleHeight() + cellHeight};
}

int FilterHeader::titleTextWidth(int logicalIndex) const {
    return sectionSize(logicalIndex) -
           (sortMarker(logicalIndex) == widgets::SortMarker::None ? 0 : kMarkerRoom);
}

void FilterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QRect title(rect.left(), rect.top(), rect.width(), titleHeight());
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = title;
    // The text ends with an ellipsis where the sort marker begins.
    const int textWidth = titleTextWidth(logicalIndex) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin);
    option.text = option.fontMetrics.elidedText(option.text, Qt::ElideRight, textWidth);
    // Drawing the title leaves the painter's clip and state changed: the
    // marker is drawn from a clean state.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    drawSortMarker(painter, title, sortMarker(logicalIndex));
    painter->fillRect(QRect(rect.left(), title.bottom() + 1, rect.width(), rect.height() - title.height()),
                      palette().window());
}

bool FilterHeader::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int section = logicalIndexAt(help->pos());
    const QString title =
        model() && section >= 0 ? model()->headerData(section, orientation()).toString() : QString();
    if (help->pos().y() < titleHeight() &&
        ElidedTextTips::elided(title, fontMetrics(), titleTextWidth(section)))
        QToolTip::showText(help->globalPos(), title, viewport());
    else
        QToolTip::hideText();
    return true;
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
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) && choicesOf) {
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        const bool opens = !key || key->key() == Qt::Key_F4 ||
                           (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
        const auto cell = std::find(cells_.begin(), cells_.end(), watched);
        if (opens && cell != cells_.end()) fillChoices(static_cast<int>(cell - cells_.begin()));
    }
    return QHeaderView::eventFilter(watched, event);
}

}  // namespace torvix::catalog
