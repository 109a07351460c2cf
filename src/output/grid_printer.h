#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <vector>

#include "output/print_layout.h"
#include "output/print_texts.h"

class QAbstractItemModel;
class QPagedPaintDevice;

namespace torvix::output {

// A grid column that gets printed: the model's column and its width on
// screen (the printed widths keep the proportions).
struct PrintedColumn {
    int modelColumn = 0;
    double screenWidth = 0;
};

// What a print of a grid shows: the model's rows with their colours, the
// columns in the order the grid shows them, and the texts around the grid.
struct GridPrintJob {
    const QAbstractItemModel* model = nullptr;
    std::vector<PrintedColumn> columns;
    PrintTexts texts;
    double fontPoints = 8;  // the grid's cell font size
};

// Asked as a print goes on, with the rows printed so far and all the rows;
// false stops the print.
using PrintProgress = std::function<bool(int rowsDone, int rowCount)>;

// Prints a grid on pages: the columns fitted to the page width, each row as
// high as its tallest wrapped cell, cell colours kept, the column titles on
// every page, the title and the text above the grid on the first one; the
// header and footer texts in "MS Sans Serif", the rest in "Verdana".
class GridPrinter {
public:
    explicit GridPrinter(GridPrintJob job) : job_(std::move(job)) {}

    const GridPrintJob& job() const { return job_; }

    // Lays the grid out on the device's pages and paints each page as soon
    // as it is laid out; returns the pages painted, none when the device
    // cannot be painted on. A print that progress stopped ends after the
    // pages painted so far.
    std::vector<PrintedPage> print(QPagedPaintDevice& device, const PrintProgress& progress = {}) const;

private:
    GridPrintJob job_;
};

// A4 upright with margins of 10 millimetres: where a print starts.
QPageLayout gridPageLayout();

// Prints to a PDF file with the page layout given; the pages printed, none
// when the file cannot be written or progress stopped the print. The file
// is replaced only by a whole PDF.
std::vector<PrintedPage> printToPdf(const GridPrinter& printer, const QString& file,
                                    const QPageLayout& layout, const PrintProgress& progress = {});

}  // namespace torvix::output
