/*
 * Prints a grid job on a paged device through GridPages. It lays out kRowsPerStep rows at a time,
 * paints each newly completed page at once and asks progress between slices. printToPdf runs this
 * on a PDF writer over a QSaveFile and commits the file only when the print finished with pages.
 */
#include "output/grid_printer.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "output/grid_pages.h"

namespace torvix::output {
namespace {

// Rows measured between two questions to the progress: a few milliseconds' work.
constexpr int kRowsPerStep = 200;

}  // namespace

std::vector<PrintedPage> GridPrinter::print(QPagedPaintDevice& device, const PrintProgress& progress) const {
    QPainter painter;
    if (!job_.model || !painter.begin(&device)) return {};
    GridPages pages(job_, device);
    int painted = 0;
    for (bool more = true; more;) {
        more = pages.layOut(kRowsPerStep);
        for (; painted < pages.completePages(); ++painted) {
            // The device starts on its first page, so a new page is needed only before the second
            // and later ones.
            if (painted > 0) device.newPage();
            pages.paint(painter, painted);
        }
        // Progress is asked only while rows remain, so a finished print cannot be stopped.
        if (more && progress && !progress(pages.laidOutRows(), pages.rowCount())) break;
    }
    painter.end();
    // Only painted pages are returned; a stopped print leaves out the page that was still growing.
    return {pages.pages().begin(), pages.pages().begin() + painted};
}

QPageLayout gridPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

std::vector<PrintedPage> printToPdf(const GridPrinter& printer, const QString& file,
                                    const QPageLayout& layout, const PrintProgress& progress) {
    QSaveFile pdfFile(file);
    if (!pdfFile.open(QIODevice::WriteOnly)) return {};
    bool stopped = false;
    std::vector<PrintedPage> pages;
    {
        // The writer is destroyed at the end of this block, which finishes the PDF before the file
        // is committed.
        QPdfWriter pdf(&pdfFile);
        pdf.setPageLayout(layout);
        pages = printer.print(pdf, [&](int done, int count) {
            // The flag records a stop, which the returned pages alone cannot show.
            stopped = progress && !progress(done, count);
            return !stopped;
        });
    }
    if (stopped || pages.empty() || !pdfFile.commit()) return {};
    return pages;
}

}  // namespace torvix::output
