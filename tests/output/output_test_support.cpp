/*
 * Test helpers that return the OutputError text an action throws, and that read an exported sheet
 * back. readRecords splits raw bytes into numbered records, and cellsOf keys the text and number
 * records by row and column. Bad input is reported as a gtest failure, not an exception, so each
 * reader returns what it could parse and the calling test is marked failed.
 */
#include "output_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <random>

#include "output/output_error.h"

namespace torvix::output::test {

// Only OutputError is caught; any other exception passes on to the test.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const OutputError& e) {
        return e.what();
    }
    return "no error";
}

namespace {

// Little-endian read: bytes 0x34, 0x12 at `at` give 0x1234. Two bytes must remain from `at`.
unsigned u16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

}  // namespace

std::vector<Record> readRecords(std::string_view bytes) {
    std::vector<Record> records;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Each record is a 4-byte header, holding the number and then the payload length, followed
        // by that payload. A cut header or payload stops the scan and keeps what was read.
        if (bytes.size() - at < 4) {
            ADD_FAILURE() << "a record header is cut at offset " << at;
            break;
        }
        const unsigned number = u16(bytes, at);
        const unsigned length = u16(bytes, at + 2);
        if (bytes.size() - at - 4 < length) {
            ADD_FAILURE() << "record 0x" << std::hex << number << " runs past the end";
            break;
        }
        records.push_back({static_cast<std::uint16_t>(number), std::string(bytes.substr(at + 4, length))});
        at += 4 + length;
    }
    return records;
}

std::map<CellKey, Cell> cellsOf(const std::vector<Record>& records) {
    std::map<CellKey, Cell> cells;
    for (const Record& r : records) {
        // Both kinds kept start with row and column, two bytes each, and then three attribute
        // bytes.
        if (r.number != 0x0004 && r.number != 0x0003) continue;
        const std::string_view data = r.data;
        if (data.size() < 7) {
            ADD_FAILURE() << "a cell record of " << data.size() << " bytes";
            continue;
        }
        Cell cell;
        cell.attributes = std::string(data.substr(4, 3));
        if (r.number == 0x0003) {
            EXPECT_EQ(data.size(), 15u);
            if (data.size() != 15) continue;
            cell.isNumber = true;
            std::uint64_t bits = 0;
            // The eight bytes after the attributes hold a little-endian double. The loop starts
            // with the last byte so that it ends up as the top byte.
            for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(data[7 + i]);
            cell.number = std::bit_cast<double>(bits);
        } else {
            // A text record keeps its length in byte 7 and its text from byte 8. With no length
            // byte the length counts as 0, so the size check fails.
            const std::size_t length = data.size() > 7 ? static_cast<unsigned char>(data[7]) : 0;
            EXPECT_EQ(data.size(), 8 + length) << "length byte disagrees with the record";
            cell.text = std::string(data.substr(8));
        }
        const CellKey key{static_cast<int>(u16(data, 0)), static_cast<int>(u16(data, 2))};
        // A duplicate fails the test, but the later record still replaces the earlier one.
        EXPECT_FALSE(cells.contains(key)) << "cell " << key.first << "," << key.second << " written twice";
        cells[key] = cell;
    }
    return cells;
}

}  // namespace torvix::output::test
