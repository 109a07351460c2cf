#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// How wide the price lists' columns are: fitted to the grid's width, with
// the widths the user chose by dragging kept, and how those choices are
// remembered in the settings.
namespace torvix::catalog {

struct ColumnWidthRequest {
    int displayWidth = 0;       // the column's own width in pixels
    bool fitted = false;        // takes part in fitting the columns to the grid
    std::optional<int> chosen;  // the width the user dragged it to
};

// The widths that make the columns fill `available` pixels: a chosen width
// and a column outside fitting keep theirs; the fitted ones share the rest in
// proportion to their own widths, none narrower than the minimum. When the
// columns cannot be narrowed enough they overflow (the grid scrolls).
std::vector<int> fitColumnWidths(const std::vector<ColumnWidthRequest>& columns, int available);

// The chosen widths by field name, as kept in one settings value:
// "NAMEPRODUCT:420;GOSTPRODUCT:96". Parts that are not a name and a positive
// width are skipped.
QHash<QString, int> parseChosenWidths(const QString& text);
QString formatChosenWidths(const QHash<QString, int>& widths);

}  // namespace torvix::catalog
