/*
 * Lays a text out once with QTextLayout at a fixed width on the given device and keeps that
 * layout. Height, the line texts and painting all use the same line breaks. The constructor stacks
 * the lines from the top and sums their heights. paint only shifts them for alignment.
 */
#include "output/wrapped_text.h"

#include <QFont>
#include <QPainter>
#include <QTextOption>
#include <algorithm>

namespace torvix::output {

WrappedText::WrappedText(const QString& text, const QFont& font, QPaintDevice* device, double width)
    : layout_(text, font, device) {
    QTextOption option;
    // Breaks between words, and inside a word only when the word alone does not fit.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width);
        // Each line sits right under the one before. Positions are relative to the layout's
        // origin, which paint moves.
        line.setPosition(QPointF(0, height_));
        height_ += line.height();
    }
    layout_.endLayout();
}

QStringList WrappedText::lines() const {
    QStringList lines;
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        lines << layout_.text().mid(line.textStart(), line.textLength());
    }
    return lines;
}

double WrappedText::widestLine() const {
    double widest = 0;
    for (int i = 0; i < layout_.lineCount(); ++i)
        widest = std::max(widest, layout_.lineAt(i).naturalTextWidth());
    return widest;
}

void WrappedText::paint(QPainter& painter, const QRectF& area, int alignment) const {
    double top = area.top();
    // Bottom wins when both vertical bits are set, and no vertical bit means top. A text taller
    // than the area starts above it when centred.
    if (alignment & Qt::AlignBottom)
        top = area.bottom() - height_;
    else if (alignment & Qt::AlignVCenter)
        top = area.top() + (area.height() - height_) / 2;
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        double left = area.left();
        // Each line is placed by its own natural width, so centred lines of different lengths are
        // centred one by one.
        if (alignment & Qt::AlignRight)
            left = area.right() - line.naturalTextWidth();
        else if (alignment & Qt::AlignHCenter)
            left = area.left() + (area.width() - line.naturalTextWidth()) / 2;
        line.draw(&painter, QPointF(left, top));
    }
}

}  // namespace torvix::output
