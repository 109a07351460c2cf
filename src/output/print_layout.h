#pragma once

#include <functional>
#include <vector>

// Where a printed grid's parts go: column widths fitted to the page, row
// heights from their texts and which rows each page carries. Lengths are in
// whatever unit the caller measures in (the printer's device pixels).
namespace torvix::output {

// The heights that a page spends on other things than rows.
struct PageFrame {
    double pageHeight = 0;         // the printable height
    double headerHeight = 0;       // the page header with its line, on every page
    double footerHeight = 0;       // the page footer with its line, on every page
    double titleHeight = 0;        // the title and the text above the grid, on the first page only
    double columnTitleHeight = 0;  // the grid's titles, repeated on every page
};

// The rows one page carries: [firstRow, firstRow + rowCount).
struct PrintedPage {
    int firstRow = 0;
    int rowCount = 0;
    bool withTitle = false;

    bool operator==(const PrintedPage&) const = default;
};

// Rows in order, as many to a page as fit; a row taller than a whole page
// gets a page of its own (and is cut there). There is always a first page,
// with the title, even without rows. Taken a row at a time, so that the
// first pages are known before the last rows are measured.
class PageBreaker {
public:
    explicit PageBreaker(const PageFrame& frame);

    void addRow(double height);
    // The pages so far; the last one may still take the rows that follow.
    const std::vector<PrintedPage>& pages() const { return pages_; }

private:
    double roomOnPage() const;

    PageFrame frame_;
    double room_;
    std::vector<PrintedPage> pages_;
};

std::vector<PrintedPage> layoutPages(const PageFrame& frame, const std::vector<double>& rowHeights);

// The widths scaled in proportion so that together they fill the page width.
std::vector<double> fittedWidths(const std::vector<double>& widths, double pageWidth);

// How much the grid as it is on screen shrinks to fit the page width (never
// grows): the factor for its fonts, so that texts wrap no more than on screen.
double shrinkToWidth(double gridWidth, double pageWidth);

// How a text measures in the print font.
struct TextMeasure {
    double lineHeight = 0;
    std::function<double(int column)> lineWidth;  // of the row's text in the column, on one line
    std::function<double(int column, double width)> wrappedHeight;  // of that text wrapped to the width
};

// One line when every text of the row fits its column on one line (the
// common case, measured without wrapping); otherwise the tallest wrapped text.
// `padding` is taken off each column's width for the text.
double rowHeight(const std::vector<double>& columnWidths, double padding, const TextMeasure& measure);

}  // namespace torvix::output
