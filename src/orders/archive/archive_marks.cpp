/*
 * Maps a view row to its line number IDD and keeps the marks as a set of those numbers. The marks
 * therefore stay with lines, not rows, when the lines are sorted again.
 */
#include "orders/archive/archive_marks.h"

namespace torvix::orders {

std::int64_t LineMarks::lineNumber(int row) const {
    std::int64_t idd = 0;
    lines_.readRow(row, [&] { idd = lines_.fieldByName("IDD").asInteger(); });
    return idd;
}

bool LineMarks::isMarked(int row) const {
    return marked_.count(lineNumber(row)) > 0;
}

void LineMarks::toggle(int row) {
    const std::int64_t idd = lineNumber(row);
    // erase gives 0 when the line was not marked, and the line is then inserted instead.
    if (!marked_.erase(idd)) marked_.insert(idd);
}

void LineMarks::markAll() {
    if (!lines_.active()) return;
    for (int row = 0; row < lines_.recordCount(); ++row) marked_.insert(lineNumber(row));
}

void LineMarks::invert() {
    if (!lines_.active()) return;
    for (int row = 0; row < lines_.recordCount(); ++row) toggle(row);
}

}  // namespace torvix::orders
