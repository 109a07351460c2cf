#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <vector>

#include "output/print_layout.h"

class QPaintDevice;
class QPainter;

namespace torvix::output {

struct GridPrintJob;

// The pages of a grid print on one device: the fonts and lengths measured
// with the device's resolution, the rows laid out on pages a slice at a
// time, and any page laid out painted in the device's coordinates on any
// painter. So a preview shows the first pages while the others are still
// being laid out, and a print paints each page as soon as it is complete.
class GridPages {
public:
    // Nothing is laid out yet. The job's model must stay as it is while the
    // object lives.
    GridPages(const GridPrintJob& job, QPaintDevice& device);

    // Lays out up to `rows` more rows; false once every row is laid out.
    bool layOut(int rows);
    bool laidOut() const { return laidOutRows() == rowCount(); }
    int laidOutRows() const { return static_cast<int>(heights_.size()); }
    int rowCount() const { return rowCount_; }

    // The pages laid out so far; the last one may still grow until every
    // row is laid out.
    const std::vector<PrintedPage>& pages() const { return breaker_.pages(); }
    // The pages that can take no more rows.
    int completePages() const;

    // The page in device units.
    double pageWidth() const { return width_; }
    double pageHeight() const { return height_; }
    // The device's resolution, which the fonts are measured with.
    double dotsPerInch() const { return dotsPerInch_; }

    // Paints a laid-out page (0-based), numbered page + 1, in the device's
    // units; the painter's device must have the same resolution.
    void paint(QPainter& painter, int page) const;

private:
    int columnCount() const { return static_cast<int>(widths_.size()); }
    QString cellText(int row, int column) const;
    QString columnTitle(int column) const;
    double textRoom(int column) const;
    double headerHeight() const;
    double titleHeight() const;
    double columnTitleHeight() const;
    PageFrame frame() const;
    double measureRow(int row) const;

    void paintHeader(QPainter& painter) const;
    void paintFooter(QPainter& painter, int number) const;
    void paintTitle(QPainter& painter, double y) const;
    void paintColumnTitles(QPainter& painter, double y) const;
    void paintRow(QPainter& painter, int row, double y) const;
    void drawRule(QPainter& painter, double y) const;

    const GridPrintJob& job_;
    QPaintDevice& device_;
    const int rowCount_;
    const double width_;
    const double height_;
    const double dotsPerInch_;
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
    PageFrame frame_;
    PageBreaker breaker_;
    std::vector<double> heights_;  // of the rows laid out
};

}  // namespace torvix::output
