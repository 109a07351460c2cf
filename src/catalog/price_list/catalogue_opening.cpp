#include "catalog/price_list/catalogue_opening.h"

#include "catalog/filters/record_filter_hook.h"

namespace torvix::catalog {

void openCatalogueFile(storage::TStoreTable& table, const std::string& path) {
    // The record test looks the old file's fields up; it must not outlive them.
    removeRecordFilter(table);
    table.close();
    table.setTableName(path);
    table.setFiltered(false);
    table.setFilter({});
    table.setSortOptions(storage::vsoCaseInsensitive);
    table.setIndexFieldNames("NAMEPRODUCT");
    table.open();
}

}  // namespace torvix::catalog
