/*
 * Splits tab-separated text into lines and columns, and appends one such line as a dataset record.
 * Columns are string_views into the caller's text; because the vector is reused, they hold only
 * during the visit call.
 */
#include "core/tab_separated_text.h"

#include "storage/store_dataset.h"

namespace torvix::core {

void forEachTextLine(std::string_view text,
                     const std::function<void(int lineNumber, const TextColumns& columns)>& visit) {
    TextColumns columns;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // With no LF left the rest is the last line, so a final line without a line end is still
        // visited.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Empty lines still count in lineNumber, so the numbers match the file's lines.
        if (line.empty()) continue;
        columns.clear();
        for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t')) {
            columns.push_back(line.substr(0, tab));
            line.remove_prefix(tab + 1);
        }
        // The text after the last tab is the final column: "a\t\tb" gives "a", "" and "b".
        columns.push_back(line);
        visit(lineNumber, columns);
    }
}

void appendTextRecord(storage::TStoreDataset& table, const TextColumns& columns) {
    table.append();
    auto column = columns.begin();
    for (const auto& field : table.fields()) {
        if (column == columns.end()) break;
        // Calculated fields take no column, so columns line up only with stored fields.
        if (!field->isCalculated()) field->setString(*column++);
    }
    table.post();
}

}  // namespace torvix::core
