#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_fixtures.h"

namespace torvix::output::test {

// The OutputError text an action throws, or "no error".
std::string errorOf(const std::function<void()>& action);

using torvix::test::cp1251;
using torvix::test::le16;
using torvix::test::readFile;
using torvix::test::TempDir;
using torvix::test::writeFile;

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
