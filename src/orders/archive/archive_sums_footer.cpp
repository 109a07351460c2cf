/*
 * Keeps one sunken label per field of archiveSummedFields under the lines' grid, each showing
 * columnSum of that field to two decimals. refresh works out the texts, and place lays each label
 * over its column's section. place uses the header's viewport positions, so the labels follow
 * horizontal scrolling. Header resizes, header geometry changes, scrolling and the footer's own
 * resize all call place.
 */
#include "orders/archive/archive_sums_footer.h"

#include <QHeaderView>
#include <QScrollBar>

#include "orders/archive/archive_columns.h"
#include "orders/archive/archive_lines_model.h"

namespace torvix::orders {

ArchiveSumsFooter::ArchiveSumsFooter(QTableView* view, ArchiveLinesModel* model, QWidget* parent)
    : QWidget(parent), view_(view), model_(model) {
    // One text line high, plus room for the sunken frames.
    setFixedHeight(fontMetrics().height() + 8);
    setAutoFillBackground(true);
    for (const QString& field : archiveSummedFields()) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        sums_.emplace_back(field, label);
    }
    QHeaderView* header = view_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &ArchiveSumsFooter::place);
    connect(header, &QHeaderView::geometriesChanged, this, &ArchiveSumsFooter::place);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ArchiveSumsFooter::place);
}

void ArchiveSumsFooter::refresh() {
    for (const auto& [field, label] : sums_) {
        storage::TStoreDataset* lines = model_->dataset();
        // With no lines dataset, or a closed one, the labels go blank instead of showing 0.00.
        label->setText(lines && lines->active() ? QString::number(columnSum(*lines, field), 'f', 2)
                                                : QString());
    }
    place();
}

QString ArchiveSumsFooter::sumText(const QString& field) const {
    for (const auto& [summed, label] : sums_)
        if (summed == field) return label->text();
    return {};
}

void ArchiveSumsFooter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ArchiveSumsFooter::place() {
    const QHeaderView* header = view_->horizontalHeader();
    // Sections are positioned in viewport coordinates, so the viewport's offset inside the view is
    // added.
    const int left = view_->viewport()->mapTo(view_, QPoint(0, 0)).x();
    for (const auto& [field, label] : sums_) {
        const int column = model_->columnOf(field);
        // A summed field missing from the current columns gives -1 from columnOf and hides its
        // label.
        label->setVisible(column >= 0 && column < model_->columnCount());
        if (!label->isVisible()) continue;
        label->setGeometry(left + header->sectionViewportPosition(column), 0, header->sectionSize(column),
                           height());
    }
}

}  // namespace torvix::orders
