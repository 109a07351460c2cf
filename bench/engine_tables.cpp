/*
 * Writes rows into an engine table file. The field definitions come from the column list, each row
 * is appended and posted one value per field in column order, and the table is then saved.
 */
#include "engine_tables.h"

#include "storage/store_table.h"

namespace torvix::bench {

void writeEngineTable(const std::string& path, const std::vector<Column>& columns,
                      const std::vector<Row>& rows, const std::string& password) {
    storage::TStoreTable table;
    table.fieldDefs = fieldDefsOf(columns);
    table.setLoadMode(storage::lmClear);
    table.open();
    std::vector<storage::Field*> fields;
    // Fields are looked up by name only once, so the row loop indexes them by position; row[i]
    // must belong to columns[i].
    for (const Column& column : columns) fields.push_back(&table.fieldByName(column.name));
    for (const Row& row : rows) {
        table.append();
        for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setValue(row[i]);
        table.post();
    }
    if (!password.empty()) table.setPassword(password);
    table.SaveToFile(path);
    table.close();
}

}  // namespace torvix::bench
