/*
 * Scopes a table for one operation: the constructor turns its filter off and opens it if it was
 * closed, and the destructor closes it only in that case, leaving the filter off.
 */
#include "settings/opened_table.h"

namespace torvix::settings {

OpenedTable::OpenedTable(storage::TStoreTable& table) : table_(table), wasOpen_(table.active()) {
    table_.setFiltered(false);
    if (!wasOpen_) table_.open();
}

OpenedTable::~OpenedTable() {
    if (!wasOpen_) table_.close();
}

}  // namespace torvix::settings
