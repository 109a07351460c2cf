#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace torvix::storage {
class TStoreDataset;
}

// Tab-separated text as the batch modes and the order menu read it: one
// record a line, columns in the order of the table's fields.
namespace torvix::core {

using TextColumns = std::vector<std::string_view>;

// Calls `visit` for every line that is not empty, with its number among all
// lines (from 1) and its columns split at each tab. A line ends with LF; a
// CR before it is not part of the line.
void forEachTextLine(std::string_view text,
                     const std::function<void(int lineNumber, const TextColumns& columns)>& visit);

// Appends and posts a record of these columns, in the order of the stored
// fields: values are read by the engine's text rules (a text that is not a
// number reads as 0), texts are cut to their field, missing columns stay
// empty and extra ones are ignored.
void appendTextRecord(storage::TStoreDataset& table, const TextColumns& columns);

}  // namespace torvix::core
