/*
 * Splits a printed grid into pages and sizes its columns and rows. PageBreaker keeps the room left
 * on the current page. Each addRow either spends that room, or, when the row does not fit and the
 * page already holds a row, opens the next page with a full page's room. layoutPages feeds a whole
 * list of heights through one breaker. fittedWidths, shrinkToWidth and rowHeight stand on their
 * own.
 */
#include "output/print_layout.h"

#include <algorithm>
#include <numeric>

namespace torvix::output {

PageBreaker::PageBreaker(const PageFrame& frame)
    : frame_(frame), room_(roomOnPage() - frame.titleHeight), pages_{PrintedPage{0, 0, true}} {}

double PageBreaker::roomOnPage() const {
    return frame_.pageHeight - frame_.headerHeight - frame_.footerHeight - frame_.columnTitleHeight;
}

void PageBreaker::addRow(double height) {
    PrintedPage* page = &pages_.back();
    // A page without rows takes the row however tall it is. room_ may then drop below zero, which
    // sends the next row to a new page.
    if (height > room_ && page->rowCount > 0) {
        pages_.push_back(PrintedPage{page->firstRow + page->rowCount, 0, false});
        page = &pages_.back();
        room_ = roomOnPage();
    }
    ++page->rowCount;
    room_ -= height;
}

std::vector<PrintedPage> layoutPages(const PageFrame& frame, const std::vector<double>& rowHeights) {
    PageBreaker breaker(frame);
    for (double height : rowHeights) breaker.addRow(height);
    return breaker.pages();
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
        // The text gets at least one unit of width, even when padding exceeds the column.
        const double room = std::max(columnWidths[column] - padding, 1.0);
        if (measure.lineWidth(column) > room) height = std::max(height, measure.wrappedHeight(column, room));
    }
    return height;
}

}  // namespace torvix::output
