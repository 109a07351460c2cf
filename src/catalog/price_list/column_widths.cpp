/*
 * Sizes a price list's columns to fill the grid and keeps the user's dragged widths as one
 * settings text. Fitting first gives each column its chosen or natural width, then rescales only
 * the fitted, unchosen ones to the room the rest leave.
 */
#include "catalog/price_list/column_widths.h"

#include <QStringList>
#include <algorithm>

#include "catalog/price_list/catalogue_columns.h"

namespace torvix::catalog {

std::vector<int> fitColumnWidths(const std::vector<ColumnWidthRequest>& columns, int available) {
    std::vector<int> widths;
    int kept = 0, fittedTotal = 0, lastFitted = -1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnWidthRequest& column = columns[i];
        // A chosen width is taken as it is, even under the minimum.
        widths.push_back(column.chosen.value_or(std::max(kMinimumColumnWidth, column.displayWidth)));
        if (column.fitted && !column.chosen) {
            fittedTotal += widths.back();
            lastFitted = static_cast<int>(i);
        } else {
            kept += widths.back();
        }
    }
    if (lastFitted < 0) return widths;
    const int share = std::max(0, available - kept);
    int used = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].fitted || columns[i].chosen) continue;
        // The 64-bit product keeps width times share within range. Example, with a minimum under
        // 100: fitted widths 100 and 200, kept 50 and available 351 give share 301, then 100 and
        // 200; the last one takes the spare 1.
        widths[i] = std::max(kMinimumColumnWidth,
                             static_cast<int>(static_cast<long long>(widths[i]) * share / fittedTotal));
        used += widths[i];
    }
    // What rounding left over goes to the last fitted column, so the columns
    // end exactly at the grid's edge.
    widths[lastFitted] = std::max(kMinimumColumnWidth, widths[lastFitted] + share - used);
    return widths;
}

QHash<QString, int> parseChosenWidths(const QString& text) {
    QHash<QString, int> widths;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList nameAndWidth = part.split(QLatin1Char(':'));
        bool number = false;
        const int width = nameAndWidth.size() == 2 ? nameAndWidth[1].trimmed().toInt(&number) : 0;
        const QString name = nameAndWidth.value(0).trimmed();
        // A part without exactly one colon, or with a non-numeric or non-positive width, is
        // dropped; a repeated name keeps its last width.
        if (number && width > 0 && !name.isEmpty()) widths.insert(name, width);
    }
    return widths;
}

QString formatChosenWidths(const QHash<QString, int>& widths) {
    QStringList names = widths.keys();
    // Sorting makes equal widths always give the same text, whatever the hash order.
    names.sort();
    QStringList parts;
    for (const QString& name : names) parts << name + QLatin1Char(':') + QString::number(widths.value(name));
    return parts.join(QLatin1Char(';'));
}

}  // namespace torvix::catalog
