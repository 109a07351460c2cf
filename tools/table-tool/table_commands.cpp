/*
 * Runs each command of the tool on the storage engine and returns its whole output as one text;
 * engine failures propagate as exceptions to the caller. info, dump and check open one table
 * through openTable, and dump sets its sort and filter before that open. select binds the
 * parameters onto a query over a directory of tables and opens it.
 */
#include "table_commands.h"

#include <fstream>

#include "storage/store_database.h"
#include "storage/store_query.h"
#include "storage/store_table.h"
#include "table_report.h"

namespace torvix::tools {
namespace {

using storage::TStoreTable;

// The password is set before open() so it is in place when the table is read.
void openTable(TStoreTable& table, const TableRequest& request) {
    table.setTableName(request.path);
    if (request.password) table.setPassword(*request.password);
    table.open();
}

// The Kind byte at offset 4 of the file; -1 when the file is shorter.
int readKindByte(const std::string& path) {
    // Reads the first five bytes; a file that is shorter or cannot be opened gives -1.
    std::ifstream file(path, std::ios::binary);
    char head[5];
    if (!file.read(head, sizeof head)) return -1;
    return static_cast<unsigned char>(head[4]);
}

}  // namespace

std::string runInfo(const TableRequest& request) {
    TStoreTable table;
    openTable(table, request);
    TableInfo info;
    // The byte is read from the file the open table reports, separately from the engine, after the
    // open has succeeded.
    info.kind = kindName(readKindByte(table.fileName()));
    info.fields = table.cursor().fields();
    info.recordCount = static_cast<std::size_t>(table.recordCount());
    info.notesLength = table.notes().size();
    return formatTableInfo(info);
}

std::string runDump(const TableRequest& request, const ViewOptions& view, char separator) {
    TStoreTable table;
    // Set before opening, so the view is built once; a filter that does not
    // parse throws here, an unknown field when the table opens.
    unsigned sortOptions = 0;
    // Both flags give vsoCaseInsensitive | vsoDescendSort; neither gives 0.
    if (view.caseInsensitive) sortOptions |= storage::vsoCaseInsensitive;
    if (view.descending) sortOptions |= storage::vsoDescendSort;
    table.setSortOptions(sortOptions);
    if (view.sortFields) table.setIndexFieldNames(*view.sortFields);
    table.setFilterCaseInsensitive(view.caseInsensitive);
    if (view.filter) {
        table.setFilter(*view.filter);
        table.setFiltered(true);
    }
    openTable(table, request);
    return table.exportText(separator);
}

std::string runCheck(const TableRequest& request) {
    TStoreTable table;
    openTable(table, request);
    // Prints no records; any load failure has already thrown from open().
    return "OK: " + std::to_string(table.recordCount()) + " records\n";
}

std::string runSelect(const SelectRequest& request, char separator) {
    storage::TStoreDatabase database;
    database.setDatabasePath(request.directory);
    storage::TStoreQuery query;
    query.setDatabase(&database);
    query.setSQL(request.statement);
    for (const QueryParam& param : request.params) {
        storage::TStoreParam& bound = query.paramByName(param.name);
        // Integers from parseParam are bound with setInteger and everything else as text, which
        // was already converted to Windows-1251 before this call.
        if (const auto* number = std::get_if<std::int64_t>(&param.value)) {
            bound.setInteger(*number);
        } else {
            bound.setString(std::get<std::string>(param.value));
        }
    }
    // Applied after the parameters and before open(), which runs the statement.
    if (request.password) query.setPassword(*request.password);
    query.open();
    return query.exportText(separator);
}

}  // namespace torvix::tools
