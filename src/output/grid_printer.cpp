#include "output/grid_printer.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "output/wrapped_text.h"

namespace torvix::output {
namespace {

const QString kPrintFont = QStringLiteral("Verdana");
const QString kHeaderFont = QStringLiteral("MS Sans Serif");
constexpr double kScreenDpi = 96;
constexpr double kHeaderPixels = 11;  // on a screen of kScreenDpi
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

// The grid's font size on the page: as on screen, shrunk with the grid when
// the grid is wider than the page.
double gridFontPoints(const GridPrintJob& job, const QPagedPaintDevice& device) {
    double screenWidth = 0;
    for (const PrintedColumn& column : job.columns) screenWidth += column.screenWidth;
    return job.fontPoints * shrinkToWidth(screenWidth * device.logicalDpiX() / kScreenDpi, device.width());
}

QColor colourOf(const QVariant& value, const QColor& otherwise) {
    if (!value.isValid()) return otherwise;
    if (value.userType() == QMetaType::QColor) return value.value<QColor>();
    return value.value<QBrush>().color();
}

// One print: the fonts and lengths measured on the device, the rows laid out
// on pages, then each page painted.
class GridPagePainter {
public:
    GridPagePainter(const GridPrintJob& job, QPagedPaintDevice& device, QPainter& painter)
        : job_(job),
          device_(device),
          painter_(painter),
          width_(device.width()),
          height_(device.height()),
          dotsPerMm_(device.logicalDpiY() / kMillimetresPerInch),
          padding_(kPaddingMm * dotsPerMm_),
          gap_(kGapMm * dotsPerMm_),
          cellFont_(fontOf(kPrintFont, gridFontPoints(job, device))),
          columnTitleFont_(fontOf(kPrintFont, gridFontPoints(job, device), true)),
          textFont_(fontOf(kPrintFont, job.fontPoints)),
          titleFont_(fontOf(kPrintFont, job.fontPoints * kTitleScale, true)),
          headerFont_(fontOf(kHeaderFont, kHeaderPixels * kPointsPerScreenPixel)),
          cellMetrics_(cellFont_, &device),
          headerMetrics_(headerFont_, &device) {
        std::vector<double> screenWidths;
        for (const PrintedColumn& column : job.columns) screenWidths.push_back(column.screenWidth);
        widths_ = fittedWidths(screenWidths, width_);
    }

    std::vector<PrintedPage> paintAll() {
        PageFrame frame;
        frame.pageHeight = height_;
        frame.headerHeight = headerHeight();
        frame.footerHeight = headerMetrics_.height() + gap_;
        frame.titleHeight = titleHeight();
        frame.columnTitleHeight = columnTitleHeight();
        const std::vector<double> heights = rowHeights();
        const std::vector<PrintedPage> pages = layoutPages(frame, heights);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) device_.newPage();
            paintPage(pages[i], static_cast<int>(i) + 1, frame, heights);
        }
        return pages;
    }

private:
    int columnCount() const { return static_cast<int>(job_.columns.size()); }
    QString cellText(int row, int column) const {
        return job_.model->index(row, job_.columns[column].modelColumn).data().toString();
    }
    WrappedText wrapped(const QString& text, const QFont& font, double width) const {
        return WrappedText(text, font, &device_, width);
    }

    double headerHeight() const {
        const PrintTexts& t = job_.texts;
        const qsizetype lines =
            std::max({t.headerLeft.size(), t.headerCentre.size(), t.headerRight.size(), qsizetype{1}});
        return lines * headerMetrics_.height() + gap_;
    }

    double titleHeight() const {
        double height = wrapped(job_.texts.title, titleFont_, width_).height() + gap_;
        for (const QString& line : job_.texts.textAbove) height += wrapped(line, textFont_, width_).height();
        return height + gap_;
    }

    // The width a column leaves for its text.
    double textRoom(int column) const { return std::max(widths_[column] - 2 * padding_, 1.0); }

    QString columnTitle(int column) const {
        return job_.model->headerData(job_.columns[column].modelColumn, Qt::Horizontal).toString();
    }

    double columnTitleHeight() const {
        double height = cellMetrics_.height();
        for (int column = 0; column < columnCount(); ++column)
            height =
                std::max(height, wrapped(columnTitle(column), columnTitleFont_, textRoom(column)).height());
        return height + 2 * padding_;
    }

    // One pass over the rows; only a text too wide for its column is wrapped.
    std::vector<double> rowHeights() const {
        const int rows = job_.model->rowCount();
        std::vector<double> heights(rows);
        std::vector<QString> texts(columnCount());
        TextMeasure measure;
        measure.lineHeight = cellMetrics_.height();
        measure.lineWidth = [&](int column) { return cellMetrics_.horizontalAdvance(texts[column]); };
        measure.wrappedHeight = [&](int column, double width) {
            return wrapped(texts[column], cellFont_, width).height();
        };
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columnCount(); ++column) texts[column] = cellText(row, column);
            heights[row] = rowHeight(widths_, 2 * padding_, measure) + 2 * padding_;
        }
        return heights;
    }

    void paintPage(const PrintedPage& page, int number, const PageFrame& frame,
                   const std::vector<double>& heights) {
        paintHeader(frame.headerHeight);
        paintFooter(number, frame.footerHeight);
        double y = frame.headerHeight;
        if (page.withTitle) {
            paintTitle(y);
            y += frame.titleHeight;
        }
        const double gridTop = y;
        QList<QLineF> rules{horizontalRule(y)};
        paintColumnTitles(y, frame.columnTitleHeight);
        y += frame.columnTitleHeight;
        rules << horizontalRule(y);
        painter_.setFont(cellFont_);
        for (int row = page.firstRow; row < page.firstRow + page.rowCount; ++row) {
            paintRow(row, y, heights[row]);
            y += heights[row];
            rules << horizontalRule(y);
        }
        double x = 0;
        rules << QLineF(x, gridTop, x, y);
        for (double width : widths_) {
            x += width;
            rules << QLineF(x, gridTop, x, y);
        }
        painter_.setPen(QPen(Qt::gray, kGridLineMm * dotsPerMm_));
        painter_.drawLines(rules);
    }

    QLineF horizontalRule(double y) const { return QLineF(0, y, width_, y); }

    void paintHeader(double height) {
        const PrintTexts& t = job_.texts;
        const QRectF area(0, 0, width_, height - gap_);
        painter_.setFont(headerFont_);
        painter_.setPen(Qt::black);
        painter_.drawText(area, Qt::AlignLeft | Qt::AlignTop, t.headerLeft.join(QLatin1Char('\n')));
        painter_.drawText(area, Qt::AlignHCenter | Qt::AlignTop, t.headerCentre.join(QLatin1Char('\n')));
        painter_.drawText(area, Qt::AlignRight | Qt::AlignTop, t.headerRight.join(QLatin1Char('\n')));
        drawRule(height - gap_ / 2);
    }

    void paintFooter(int page, double height) {
        const PrintTexts& t = job_.texts;
        const QRectF area(0, height_ - headerMetrics_.height(), width_, headerMetrics_.height());
        painter_.setFont(headerFont_);
        painter_.setPen(Qt::black);
        painter_.drawText(area, Qt::AlignLeft | Qt::AlignBottom, withPageNumber(t.footerLeft, page));
        painter_.drawText(area, Qt::AlignRight | Qt::AlignBottom, t.footerRight);
        drawRule(height_ - height + gap_ / 2);
    }

    void drawRule(double y) {
        painter_.setPen(QPen(Qt::black, kGridLineMm * dotsPerMm_));
        painter_.drawLine(QPointF(0, y), QPointF(width_, y));
    }

    void paintTitle(double y) {
        painter_.setPen(Qt::black);
        const WrappedText title = wrapped(job_.texts.title, titleFont_, width_);
        title.paint(painter_, QRectF(0, y, width_, title.height()), Qt::AlignHCenter);
        y += title.height() + gap_;
        for (const QString& line : job_.texts.textAbove) {
            const WrappedText text = wrapped(line, textFont_, width_);
            text.paint(painter_, QRectF(0, y, width_, text.height()), Qt::AlignLeft);
            y += text.height();
        }
    }

    void paintColumnTitles(double y, double height) {
        painter_.fillRect(QRectF(0, y, width_, height), kColumnTitleBackground);
        painter_.setFont(columnTitleFont_);
        painter_.setPen(Qt::black);
        double x = 0;
        for (int column = 0; column < columnCount(); ++column) {
            wrapped(columnTitle(column), columnTitleFont_, textRoom(column))
                .paint(
                    painter_,
                    QRectF(x, y, widths_[column], height).adjusted(padding_, padding_, -padding_, -padding_),
                    Qt::AlignCenter);
            x += widths_[column];
        }
    }

    // Most rows are one line high: their texts are placed directly, which is
    // far cheaper than having each one laid out in its cell.
    void paintRow(int row, double y, double height) {
        const bool oneLine = height <= cellMetrics_.height() + 2 * padding_;
        double x = 0;
        for (int column = 0; column < columnCount(); ++column) {
            const QModelIndex index = job_.model->index(row, job_.columns[column].modelColumn);
            const QRectF cell(x, y, widths_[column], height);
            x += widths_[column];
            const QVariant background = index.data(Qt::BackgroundRole);
            if (background.isValid()) painter_.fillRect(cell, colourOf(background, Qt::white));
            const QString text = index.data().toString();
            if (text.isEmpty()) continue;
            painter_.setPen(colourOf(index.data(Qt::ForegroundRole), Qt::black));
            const QVariant aligned = index.data(Qt::TextAlignmentRole);
            const int alignment = aligned.isValid() ? aligned.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
            const QRectF inner = cell.adjusted(padding_, padding_, -padding_, -padding_);
            if (oneLine)
                painter_.drawText(linePosition(inner, alignment, text), text);
            else
                wrapped(text, cellFont_, inner.width()).paint(painter_, inner, alignment);
        }
    }

    // Where a text that fits on one line starts, on its baseline.
    QPointF linePosition(const QRectF& inner, int alignment, const QString& text) const {
        double left = inner.left();
        if (alignment & Qt::AlignRight)
            left = inner.right() - cellMetrics_.horizontalAdvance(text);
        else if (alignment & Qt::AlignHCenter)
            left = inner.center().x() - cellMetrics_.horizontalAdvance(text) / 2;
        return QPointF(left,
                       inner.top() + (inner.height() - cellMetrics_.height()) / 2 + cellMetrics_.ascent());
    }

    const GridPrintJob& job_;
    QPagedPaintDevice& device_;
    QPainter& painter_;
    const double width_;
    const double height_;
    const double dotsPerMm_;
    const double padding_;
    const double gap_;
    const QFont cellFont_;  // the grid's, shrunk with it
    const QFont columnTitleFont_;
    const QFont textFont_;  // above the grid
    const QFont titleFont_;
    const QFont headerFont_;
    const QFontMetricsF cellMetrics_;
    const QFontMetricsF headerMetrics_;
    std::vector<double> widths_;
};

}  // namespace

std::vector<PrintedPage> GridPrinter::print(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!job_.model || !painter.begin(&device)) return {};
    std::vector<PrintedPage> pages = GridPagePainter(job_, device, painter).paintAll();
    painter.end();
    return pages;
}

QPageLayout gridPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

std::vector<PrintedPage> printToPdf(const GridPrinter& printer, const QString& file,
                                    const QPageLayout& layout) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    pdf.setPageLayout(layout);
    return printer.print(pdf);
}

}  // namespace torvix::output
