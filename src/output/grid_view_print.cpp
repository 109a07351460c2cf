/*
 * Turns a table view on screen into a print job: its model, its font size in points and its shown
 * columns in screen order with their widths.
 */
#include "output/grid_view_print.h"

#include <QHeaderView>
#include <QTableView>

namespace torvix::output {
namespace {

constexpr double kPointsPerScreenPixel = 72.0 / 96.0;

double pointsOf(const QFont& font) {
    // A font set in pixels reports no point size and is converted at 96 pixels per inch, so 12
    // pixels give 9 points.
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * kPointsPerScreenPixel;
}

}  // namespace

GridPrintJob gridPrintJob(const QTableView& view, PrintTexts texts) {
    GridPrintJob job;
    job.model = view.model();
    job.texts = std::move(texts);
    job.fontPoints = pointsOf(view.font());
    const QHeaderView* header = view.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Visual positions are mapped to model columns; hidden columns and zero-width columns are
        // left out.
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical) && header->sectionSize(logical) > 0)
            job.columns.push_back({logical, double(header->sectionSize(logical))});
    }
    return job;
}

}  // namespace torvix::output
