#pragma once

#include <string>
#include <vector>

#include "catalogue_rows.h"

namespace torvix::bench {

// Writes a table file through the engine: an empty table of the columns, one
// append and post per row, then a save (protected when a password is given).
void writeEngineTable(const std::string& path, const std::vector<Column>& columns,
                      const std::vector<Row>& rows, const std::string& password = {});

}  // namespace torvix::bench
