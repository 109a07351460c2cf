#include "output/print_layout.h"

#include <algorithm>
#include <numeric>

namespace torvix::output {

std::vector<PrintedPage> layoutPages(const PageFrame& frame, const std::vector<double>& rowHeights) {
    const double everyPage = frame.headerHeight + frame.footerHeight + frame.columnTitleHeight;
    std::vector<PrintedPage> pages;
    PrintedPage page{0, 0, true};
    double room = frame.pageHeight - everyPage - frame.titleHeight;
    const int rows = static_cast<int>(rowHeights.size());
    for (int row = 0; row < rows; ++row) {
        const double height = rowHeights[row];
        if (height > room && page.rowCount > 0) {
            pages.push_back(page);
            page = PrintedPage{row, 0, false};
            room = frame.pageHeight - everyPage;
        }
        ++page.rowCount;
        room -= height;
    }
    pages.push_back(page);
    return pages;
}

std::vector<double> fittedWidths(const std::vector<double>& widths, double pageWidth) {
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    std::vector<double> fitted;
    fitted.reserve(widths.size());
    for (double width : widths) fitted.push_back(total > 0 ? width * pageWidth / total : 0);
    return fitted;
}

double shrinkToWidth(double gridWidth, double pageWidth) {
    return gridWidth > pageWidth ? pageWidth / gridWidth : 1.0;
}

double rowHeight(const std::vector<double>& columnWidths, double padding, const TextMeasure& measure) {
    const int columns = static_cast<int>(columnWidths.size());
    double height = measure.lineHeight;
    for (int column = 0; column < columns; ++column) {
        const double room = std::max(columnWidths[column] - padding, 1.0);
        if (measure.lineWidth(column) > room) height = std::max(height, measure.wrappedHeight(column, room));
    }
    return height;
}

}  // namespace torvix::output
