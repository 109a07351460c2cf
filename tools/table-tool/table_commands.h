#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The commands of torvix-table. Each opens its tables through the engine,
// returns what it prints as the tables' Windows-1251 bytes and throws
// storage::StoreError with the engine's text when that fails.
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

// Kind, record count, notes length and the fields.
std::string runInfo(const TableRequest& request);

// The engine's text export of the records in the view, bytes as they are.
std::string runDump(const TableRequest& request, const ViewOptions& view, char separator);

// Loads the table; a short line with its record count.
std::string runCheck(const TableRequest& request);

// Runs the statement; its result as dump gives a table.
std::string runSelect(const SelectRequest& request, char separator);

}  // namespace torvix::tools
