// Texts broken into the lines of a printed cell: nothing cut off, nothing
// running over into the next cell.
#include "output/wrapped_text.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <ostream>
#include <string>

#include "qt_printers.h"

namespace torvix::output {
namespace {

struct WrapCase {
    std::string name;
    QString text;
    // Width is given in average characters and changed to device units in the test.
    double width;            // in average characters of the font
    int lines;               // at least
    QStringList firstLines;  // when the breaks are known

    friend void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {
protected:
    // Every case measures with the same 8 pt font, on an image used as the paint device.
    Wrapping() { font.setPointSizeF(8); }

    QImage page{100, 100, QImage::Format_RGB32};
    QFont font{QStringLiteral("Verdana")};
};

TEST_P(Wrapping, EveryLineFitsTheWidthAndTogetherTheyAreTheWholeText) {
    const WrapCase& c = GetParam();
    // For example, 12 average characters at the font's average width on this image give the width
    // in device units.
    const double width = c.width * QFontMetricsF(font, &page).averageCharWidth();
    const WrappedText wrapped(c.text, font, &page, width);

    EXPECT_LE(wrapped.widestLine(), width);
    // The lines joined with no separator must give back the whole text, so a break between words
    // keeps the blank at the end of the line.
    EXPECT_EQ(wrapped.lines().join(QString()), c.text);
    EXPECT_GE(wrapped.lines().size(), c.lines);
    // The height of a one-line text is the line height; the whole height must be that times the
    // number of lines.
    const double lineHeight = WrappedText(QStringLiteral("x"), font, &page, width).height();
    EXPECT_DOUBLE_EQ(wrapped.height(), wrapped.lines().size() * lineHeight);
    // An empty firstLines means the breaks are not fixed; only the line count and the widths are
    // checked.
    if (!c.firstLines.isEmpty()) {
        EXPECT_EQ(wrapped.lines().mid(0, c.firstLines.size()), c.firstLines);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Wrapping,
    ::testing::Values(
        WrapCase{"AShortTextStaysOnOneLine", QStringLiteral("Фильтр"), 20, 1, {QStringLiteral("Фильтр")}},
        WrapCase{"AnArticleWithoutBlanksBreaksInsideIt",
                 QStringLiteral("ABCD-1234567890/XYZ-0987654321-КВТ"),
                 8,
                 4,
                 {}},
        WrapCase{"WordsBreakBetweenThem",
                 QStringLiteral("Фильтр масляный для ВАЗ"),
                 12,
                 2,
                 {QStringLiteral("Фильтр ")}},
        WrapCase{"OnlyTheLongWordBreaksInside",
                 QStringLiteral("Ремень 6PK1200-ГРМ-КОМПЛЕКТ-ПОЛНЫЙ"),
                 12,
                 3,
                 {QStringLiteral("Ремень ")}}),
    [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace torvix::output
