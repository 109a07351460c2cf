#pragma once

#include <cstdio>
#include <optional>
#include <string>

// The commands of torvix-table. Each opens the table through the engine and
// throws storage::StoreError with the engine's text when that fails.
namespace torvix::tools {

struct TableRequest {
    std::string path;
    std::optional<std::string> password;
};

// Prints kind, record count, notes length and the fields.
void runInfo(const TableRequest& request, std::FILE* out);

// Writes the engine's text export of all records, bytes as they are.
void runDump(const TableRequest& request, char separator, std::FILE* out);

// Loads the table and prints a short line with its record count.
void runCheck(const TableRequest& request, std::FILE* out);

}  // namespace torvix::tools
