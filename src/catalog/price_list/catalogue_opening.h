#pragma once

#include <string>

#include "storage/store_table.h"

// How a price list's table takes a catalogue file.
namespace torvix::catalog {

// Reads the catalogue file at path into a price list's table, its records
// sorted by name whatever the letters' case. Nothing of the file shown
// before stays: the attribute filter's record test, the filter text and
// filtering itself go; the caller sets the page's filter afterwards. Throws
// storage::StoreError when the file cannot be read; the table is then closed.
void openCatalogueFile(storage::TStoreTable& table, const std::string& path);

}  // namespace torvix::catalog
