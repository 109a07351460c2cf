/*
 * Lays out and paints the pages of a grid print for one device. The constructor fixes the fonts,
 * column widths and page frame from the device's resolution. layOut measures rows a slice at a
 * time, keeping each height and feeding it to the page breaker in row order. paint draws a
 * laid-out page from those stored heights: the header, the footer, the title on the first page,
 * the column titles, the rows and the grid lines. A page can be painted once completePages counts
 * it.
 */
#include "output/grid_pages.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

#include "output/grid_printer.h"
#include "output/wrapped_text.h"

namespace torvix::output {
namespace {

const QString kPrintFont = QStringLiteral("Verdana");
const QString kHeaderFont = QStringLiteral("MS Sans Serif");
constexpr double kScreenDpi = 96;
constexpr double kHeaderPixels = 11;  // on a screen of kScreenDpi
// 72 points per inch over 96 pixels gives 0.75, so the 11-pixel header font is 8.25 points.
constexpr double kPointsPerScreenPixel = 72.0 / kScreenDpi;
constexpr double kTitleScale = 1.5;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPaddingMm = 0.5;
constexpr double kGapMm = 1.5;
constexpr double kGridLineMm = 0.15;
const QColor kColumnTitleBackground(230, 230, 230);

QFont fontOf(const QString& family, double points, bool bold = false) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

std::vector<double> screenWidthsOf(const GridPrintJob& job) {
    std::vector<double> widths;
    for (const PrintedColumn& column : job.columns) widths.push_back(column.screenWidth);
    return widths;
}

// The grid's font size on the page: as on screen, shrunk with the grid when
// the grid is wider than the page.
double gridFontPoints(const GridPrintJob& job, const QPaintDevice& device) {
    double screenWidth = 0;
    for (const PrintedColumn& column : job.columns) screenWidth += column.screenWidth;
    // The screen width is scaled to device dots before it is compared with the page: columns
    // totalling 960 pixels are 6000 dots at 600 dpi. The job's font size is multiplied by the
    // factor shrinkToWidth returns.
    return job.fontPoints * shrinkToWidth(screenWidth * device.logicalDpiX() / kScreenDpi, device.width());
}

QColor colourOf(const QVariant& value, const QColor& otherwise) {
    // A role's data may hold either a QColor or a QBrush, and an invalid value means the role sets
    // nothing.
    if (!value.isValid()) return otherwise;
    if (value.userType() == QMetaType::QColor) return value.value<QColor>();
    return value.value<QBrush>().color();
}

}  // namespace

// frame_ is computed from the fonts, metrics, widths_, padding_ and gap_, and breaker_ from
// frame_. These members must therefore stay declared before them. Without a model rowCount_ is 0,
// so nothing is ever laid out.
GridPages::GridPages(const GridPrintJob& job, QPaintDevice& device)
    : job_(job),
      device_(device),
      rowCount_(job.model ? job.model->rowCount() : 0),
      width_(device.width()),
      height_(device.height()),
      dotsPerInch_(device.logicalDpiY()),
      dotsPerMm_(dotsPerInch_ / kMillimetresPerInch),
      padding_(kPaddingMm * dotsPerMm_),
      gap_(kGapMm * dotsPerMm_),
      cellFont_(fontOf(kPrintFont, gridFontPoints(job, device))),
      columnTitleFont_(fontOf(kPrintFont, gridFontPoints(job, device), true)),
      textFont_(fontOf(kPrintFont, job.fontPoints)),
      titleFont_(fontOf(kPrintFont, job.fontPoints * kTitleScale, true)),
      headerFont_(fontOf(kHeaderFont, kHeaderPixels * kPointsPerScreenPixel)),
      cellMetrics_(cellFont_, &device),
      headerMetrics_(headerFont_, &device),
      widths_(fittedWidths(screenWidthsOf(job), width_)),
      frame_(frame()),
      breaker_(frame_) {
    heights_.reserve(static_cast<std::size_t>(rowCount_));
}

bool GridPages::layOut(int rows) {
    // Layout resumes after the last measured row and stops at the row count: 450 rows in slices of
    // 200 return true, true, then false.
    const int end = std::min(rowCount_, laidOutRows() + rows);
    for (int row = laidOutRows(); row < end; ++row) {
        heights_.push_back(measureRow(row));
        breaker_.addRow(heights_.back());
    }
    return !laidOut();
}

int GridPages::completePages() const {
    const int laid = static_cast<int>(pages().size());
    // Until every row is laid out, the last page may still take rows, so it is not counted: 3
    // pages mid-layout give 2.
    return laidOut() ? laid : laid - 1;
}

QString GridPages::cellText(int row, int column) const {
    return job_.model->index(row, job_.columns[column].modelColumn).data().toString();
}

QString GridPages::columnTitle(int column) const {
    return job_.model->headerData(job_.columns[column].modelColumn, Qt::Horizontal).toString();
}

// The width a column leaves for its text.
double GridPages::textRoom(int column) const {
    // The floor of 1 keeps the wrap width positive when the padding is wider than the column.
    return std::max(widths_[column] - 2 * padding_, 1.0);
}

double GridPages::headerHeight() const {
    const PrintTexts& t = job_.texts;
    // The tallest of the three header stacks sets the height, and it is at least one line even
    // when all three are empty.
    const qsizetype lines =
        std::max({t.headerLeft.size(), t.headerCentre.size(), t.headerRight.size(), qsizetype{1}});
    return lines * headerMetrics_.height() + gap_;
}

double GridPages::titleHeight() const {
    // paintTitle steps down by these same amounts; if the two disagree, the column titles overlap
    // the text or leave a gap.
    double height = WrappedText(job_.texts.title, titleFont_, &device_, width_).height() + gap_;
    for (const QString& line : job_.texts.textAbove)
        height += WrappedText(line, textFont_, &device_, width_).height();
    return height + gap_;
}

double GridPages::columnTitleHeight() const {
    // The row is at least one cell line high even when every title is empty, and each title wraps
    // within its own column's text room.
    double height = cellMetrics_.height();
    for (int column = 0; column < columnCount(); ++column)
        height = std::max(
            height, WrappedText(columnTitle(column), columnTitleFont_, &device_, textRoom(column)).height());
    return height + 2 * padding_;
}

PageFrame GridPages::frame() const {
    PageFrame frame;
    frame.pageHeight = height_;
    frame.headerHeight = headerHeight();
    // The footer is one header-font line plus a gap, and the rule is drawn in the middle of that
    // gap.
    frame.footerHeight = headerMetrics_.height() + gap_;
    frame.titleHeight = titleHeight();
    frame.columnTitleHeight = columnTitleHeight();
    return frame;
}

// Only a text too wide for its column is wrapped.
double GridPages::measureRow(int row) const {
    // Each cell text is read from the model once. The lambdas capture it by reference, so they are
    // only valid during the rowHeight call.
    std::vector<QString> texts(columnCount());
    for (int column = 0; column < columnCount(); ++column) texts[column] = cellText(row, column);
    TextMeasure measure;
    measure.lineHeight = cellMetrics_.height();
    measure.lineWidth = [&](int column) { return cellMetrics_.horizontalAdvance(texts[column]); };
    measure.wrappedHeight = [&](int column, double width) {
        return WrappedText(texts[column], cellFont_, &device_, width).height();
    };
    // The padding is added again for the top and bottom of the cell.
    return rowHeight(widths_, 2 * padding_, measure) + 2 * padding_;
}

void GridPages::paint(QPainter& painter, int page) const {
    // at throws for a page that is not laid out yet.
    const PrintedPage& laid = pages().at(static_cast<std::size_t>(page));
    paintHeader(painter);
    paintFooter(painter, page + 1);
    double y = frame_.headerHeight;
    if (laid.withTitle) {
        paintTitle(painter, y);
        y += frame_.titleHeight;
    }
    const double gridTop = y;
    // The lines are collected and drawn last, so the title and cell backgrounds filled meanwhile
    // do not cover them.
    QList<QLineF> rules{QLineF(0, y, width_, y)};
    paintColumnTitles(painter, y);
    y += frame_.columnTitleHeight;
    rules << QLineF(0, y, width_, y);
    painter.setFont(cellFont_);
    for (int row = laid.firstRow; row < laid.firstRow + laid.rowCount; ++row) {
        paintRow(painter, row, y);
        y += heights_[row];
        rules << QLineF(0, y, width_, y);
    }
    double x = 0;
    // One vertical line is drawn at the left edge and one after each column, from the top of the
    // column titles to below the last row.
    rules << QLineF(x, gridTop, x, y);
    for (double width : widths_) {
        x += width;
        rules << QLineF(x, gridTop, x, y);
    }
    painter.setPen(QPen(Qt::gray, kGridLineMm * dotsPerMm_));
    painter.drawLines(rules);
}

void GridPages::paintHeader(QPainter& painter) const {
    const PrintTexts& t = job_.texts;
    const QRectF area(0, 0, width_, frame_.headerHeight - gap_);
    painter.setFont(headerFont_);
    painter.setPen(Qt::black);
    // All three texts share one rectangle and differ only in alignment. Each text's lines are
    // joined with newlines.
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, t.headerLeft.join(QLatin1Char('\n')));
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, t.headerCentre.join(QLatin1Char('\n')));
    painter.drawText(area, Qt::AlignRight | Qt::AlignTop, t.headerRight.join(QLatin1Char('\n')));
    drawRule(painter, frame_.headerHeight - gap_ / 2);
}

void GridPages::paintFooter(QPainter& painter, int number) const {
    const PrintTexts& t = job_.texts;
    const QRectF area(0, height_ - headerMetrics_.height(), width_, headerMetrics_.height());
    painter.setFont(headerFont_);
    painter.setPen(Qt::black);
    // The left footer goes through withPageNumber with the 1-based number that paint passes.
    painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom, withPageNumber(t.footerLeft, number));
    painter.drawText(area, Qt::AlignRight | Qt::AlignBottom, t.footerRight);
    drawRule(painter, height_ - frame_.footerHeight + gap_ / 2);
}

void GridPages::drawRule(QPainter& painter, double y) const {
    painter.setPen(QPen(Qt::black, kGridLineMm * dotsPerMm_));
    painter.drawLine(QPointF(0, y), QPointF(width_, y));
}

void GridPages::paintTitle(QPainter& painter, double y) const {
    painter.setPen(Qt::black);
    const WrappedText title(job_.texts.title, titleFont_, &device_, width_);
    title.paint(painter, QRectF(0, y, width_, title.height()), Qt::AlignHCenter);
    y += title.height() + gap_;
    for (const QString& line : job_.texts.textAbove) {
        const WrappedText text(line, textFont_, &device_, width_);
        text.paint(painter, QRectF(0, y, width_, text.height()), Qt::AlignLeft);
        y += text.height();
    }
}

void GridPages::paintColumnTitles(QPainter& painter, double y) const {
    const double height = frame_.columnTitleHeight;
    painter.fillRect(QRectF(0, y, width_, height), kColumnTitleBackground);
    painter.setFont(columnTitleFont_);
    painter.setPen(Qt::black);
    double x = 0;
    for (int column = 0; column < columnCount(); ++column) {
        // Each title is wrapped to its column's text room and centred in the padded cell over the
        // grey background.
        WrappedText(columnTitle(column), columnTitleFont_, &device_, textRoom(column))
            .paint(painter,
                   QRectF(x, y, widths_[column], height).adjusted(padding_, padding_, -padding_, -padding_),
                   Qt::AlignCenter);
        x += widths_[column];
    }
}

// Most rows are one line high: their texts are placed directly, which is
// far cheaper than having each one laid out in its cell.
void GridPages::paintRow(QPainter& painter, int row, double y) const {
    const double height = heights_[row];
    // The row is one line high only when its measured height is no more than one cell line plus
    // padding.
    const bool oneLine = height <= cellMetrics_.height() + 2 * padding_;
    double x = 0;
    for (int column = 0; column < columnCount(); ++column) {
        const QModelIndex index = job_.model->index(row, job_.columns[column].modelColumn);
        const QRectF cell(x, y, widths_[column], height);
        // x advances before the checks below, so a cell skipped for empty text still takes its
        // width.
        x += widths_[column];
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.isValid()) painter.fillRect(cell, colourOf(background, Qt::white));
        const QString text = index.data().toString();
        if (text.isEmpty()) continue;
        painter.setPen(colourOf(index.data(Qt::ForegroundRole), Qt::black));
        const QVariant aligned = index.data(Qt::TextAlignmentRole);
        // Without an alignment role, text sits left and vertically centred.
        const int alignment = aligned.isValid() ? aligned.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
        const QRectF inner = cell.adjusted(padding_, padding_, -padding_, -padding_);
        if (!oneLine) {
            WrappedText(text, cellFont_, &device_, inner.width()).paint(painter, inner, alignment);
            continue;
        }
        // Where a text that fits on one line starts, on its baseline.
        double left = inner.left();
        if (alignment & Qt::AlignRight)
            left = inner.right() - cellMetrics_.horizontalAdvance(text);
        else if (alignment & Qt::AlignHCenter)
            left = inner.center().x() - cellMetrics_.horizontalAdvance(text) / 2;
        // The line is centred in the cell and drawn at its baseline: an inner height of 40, a line
        // of 30 and an ascent of 24 put the baseline 5 + 24 = 29 below the inner top.
        painter.drawText(
            QPointF(left, inner.top() + (inner.height() - cellMetrics_.height()) / 2 + cellMetrics_.ascent()),
            text);
    }
}

}  // namespace torvix::output
