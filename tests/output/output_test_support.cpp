#include "output_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <random>

#include "output/output_error.h"

namespace torvix::output::test {

std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const OutputError& e) {
        return e.what();
    }
    return "no error";
}

std::string cp1251(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const auto next = static_cast<unsigned char>(utf8[++i]);
        const unsigned code = ((c & 0x1F) << 6) | (next & 0x3F);
        if (code >= 0x410 && code <= 0x44F) {
            out += static_cast<char>(0xC0 + (code - 0x410));
        } else if (code == 0x401) {
            out += '\xA8';
        } else if (code == 0x451) {
            out += '\xB8';
        } else if (code == 0xAB || code == 0xBB) {
            out += static_cast<char>(code);  // « and » keep their Latin-1 places
        } else {
            ADD_FAILURE() << "no Windows-1251 byte for U+" << std::hex << code;
        }
    }
    return out;
}

TempDir::TempDir() {
    std::random_device device;
    root_ = std::filesystem::temp_directory_path() / ("torvix-output-test-" + std::to_string(device()));
    std::filesystem::create_directories(root_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::string TempDir::path(const std::string& name) const {
    return (root_ / name).string();
}

std::vector<std::string> TempDir::fileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string le16(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

namespace {

unsigned u16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

}  // namespace

std::vector<Record> readRecords(std::string_view bytes) {
    std::vector<Record> records;
    std::size_t at = 0;
    while (at < bytes.size()) {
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
            for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(data[7 + i]);
            cell.number = std::bit_cast<double>(bits);
        } else {
            const std::size_t length = data.size() > 7 ? static_cast<unsigned char>(data[7]) : 0;
            EXPECT_EQ(data.size(), 8 + length) << "length byte disagrees with the record";
            cell.text = std::string(data.substr(8));
        }
        const CellKey key{static_cast<int>(u16(data, 0)), static_cast<int>(u16(data, 2))};
        EXPECT_FALSE(cells.contains(key)) << "cell " << key.first << "," << key.second << " written twice";
        cells[key] = cell;
    }
    return cells;
}

}  // namespace torvix::output::test
