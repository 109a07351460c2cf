#include "table_commands.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "storage/store_table.h"
#include "table_report.h"

namespace torvix::tools {
namespace {

using storage::TStoreTable;

void openTable(TStoreTable& table, const TableRequest& request) {
    table.setTableName(request.path);
    if (request.password) table.setPassword(*request.password);
    table.open();
}

// The Kind byte at offset 4 of the file; -1 when the file is shorter.
int readKindByte(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char head[5];
    if (!file.read(head, sizeof head)) return -1;
    return static_cast<unsigned char>(head[4]);
}

void writeAll(std::FILE* out, std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0) {
        throw std::runtime_error(std::string("Error writing output: ") + std::strerror(errno));
    }
}

}  // namespace

void runInfo(const TableRequest& request, std::FILE* out) {
    TStoreTable table;
    openTable(table, request);
    TableInfo info;
    info.kind = kindName(readKindByte(table.fileName()));
    info.fields = table.cursor().fields();
    info.recordCount = static_cast<std::size_t>(table.recordCount());
    info.notesLength = table.notes().size();
    writeAll(out, formatTableInfo(info));
}

void runDump(const TableRequest& request, char separator, std::FILE* out) {
    TStoreTable table;
    openTable(table, request);
    writeAll(out, table.exportText(separator));
}

void runCheck(const TableRequest& request, std::FILE* out) {
    TStoreTable table;
    openTable(table, request);
    writeAll(out, "OK: " + std::to_string(table.recordCount()) + " records\n");
}

}  // namespace torvix::tools
