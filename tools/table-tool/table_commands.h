#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The commands of torvix-table. Each opens its tables through the engine and
// throws storage::StoreError with the engine's text when that fails.
namespace torvix::tools {

struct TableRequest {
    std::string path;
    std::optional<std::string> password;
};

// How dump narrows and orders the records: the dataset's Filter,
// IndexFieldNames and sort options. Case insensitivity applies to the texts
// of the filter's comparisons and to the sort.
struct ViewOptions {
    std::optional<std::string> filter;
    std::optional<std::string> sortFields;
    bool caseInsensitive = false;
    bool descending = false;
};

// A named value for a SELECT statement; integers are bound as integers,
// anything else as text.
struct QueryParam {
    std::string name;
    std::variant<std::int64_t, std::string> value;
};

struct SelectRequest {
    std::string directory;  // where the statement's table files are
    std::string statement;
    std::vector<QueryParam> params;
    std::optional<std::string> password;  // tried on every table file the statement opens
};

// Prints kind, record count, notes length and the fields.
void runInfo(const TableRequest& request, std::FILE* out);

// Writes the engine's text export of the records in the view, bytes as they are.
void runDump(const TableRequest& request, const ViewOptions& view, char separator, std::FILE* out);

// Loads the table and prints a short line with its record count.
void runCheck(const TableRequest& request, std::FILE* out);

// Runs the statement and writes its result as dump writes a table.
void runSelect(const SelectRequest& request, char separator, std::FILE* out);

}  // namespace torvix::tools
