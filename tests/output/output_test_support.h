#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvix::output::test {

// The OutputError text an action throws, or "no error".
std::string errorOf(const std::function<void()>& action);

// Windows-1251 bytes of a UTF-8 literal: ASCII, Russian letters, « and ».
std::string cp1251(std::string_view utf8);

// A fresh directory, removed with its files at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string path(const std::string& name) const;
    // Names of the files in the directory, sorted.
    std::vector<std::string> fileNames() const;

private:
    std::filesystem::path root_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view bytes);

std::string le16(std::uint16_t v);

// --- Reading a sheet back -------------------------------------------------

struct Record {
    std::uint16_t number = 0;
    std::string data;
};

// Splits a file into records; a record running past the end fails the test.
std::vector<Record> readRecords(std::string_view bytes);

struct Cell {
    bool isNumber = false;
    std::string attributes;  // the three attribute bytes
    std::string text;        // of a text cell
    double number = 0;       // of a number cell
};

using CellKey = std::pair<int, int>;  // row, column

// The text and number cells of the records, by row and column; a cell whose
// length byte disagrees with its record fails the test.
std::map<CellKey, Cell> cellsOf(const std::vector<Record>& records);

}  // namespace torvix::output::test
