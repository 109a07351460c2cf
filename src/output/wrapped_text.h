#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextLayout>

class QFont;
class QPaintDevice;
class QPainter;

namespace torvix::output {

// A text broken into lines no wider than its box: between words where it can,
// inside a word only when the word alone is wider than the box (an article
// without blanks in a narrow column), so that every glyph is printed whole
// and nothing runs over into the next cell.
class WrappedText {
public:
    WrappedText(const QString& text, const QFont& font, QPaintDevice* device, double width);

    double height() const { return height_; }
    // The lines as laid out, in order; together they are the whole text.
    QStringList lines() const;
    // The widest line's width.
    double widestLine() const;

    // Paints the lines in the area, placed by the alignment's horizontal and
    // vertical parts.
    void paint(QPainter& painter, const QRectF& area, int alignment) const;

private:
    QTextLayout layout_;
    double height_ = 0;
};

}  // namespace torvix::output
