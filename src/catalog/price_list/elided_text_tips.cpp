/*
 * Watches an item view's viewport for tooltip requests and shows a cell's full text only when it
 * is wider than the cell allows.
 */
#include "catalog/price_list/elided_text_tips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace torvix::catalog {
namespace {

// The room a cell keeps on each side of its text.
constexpr int kTextMargin = 4;

}  // namespace

// Parented to the view, so the filter is deleted along with it.
ElidedTextTips::ElidedTextTips(QAbstractItemView* view) : QObject(view), view_(view) {}

void ElidedTextTips::install(QAbstractItemView* view) {
    view->viewport()->installEventFilter(new ElidedTextTips(view));
}

bool ElidedTextTips::elided(const QString& text, const QFontMetrics& metrics, int width) {
    // Example: a 100-pixel cell leaves 92 pixels, so a 93-pixel text counts as cut short.
    return metrics.horizontalAdvance(text) > width - 2 * kTextMargin;
}

bool ElidedTextTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || watched != view_->viewport()) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = view_->indexAt(help->pos());
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect cell = view_->visualRect(index);
    QFont font = view_->font();
    // The cell's own font, when the model gives one, measures the text as it is drawn.
    if (const QVariant own = index.data(Qt::FontRole); own.canConvert<QFont>()) font = own.value<QFont>();
    if (index.isValid() && elided(text, QFontMetrics(font), cell.width()))
        QToolTip::showText(help->globalPos(), text, view_->viewport(), cell);
    else
        QToolTip::hideText();
    // Every tooltip event on the viewport is consumed here, so the view's own tooltip handling
    // never runs.
    return true;
}

}  // namespace torvix::catalog
