/*
 * Helpers that turn test literals into exact file bytes and manage scratch files without Qt.
 * cp1251 converts UTF-8 text into single Windows-1251 bytes. TempDir makes a uniquely named
 * directory under the system temp path and deletes it recursively when the object dies. readFile
 * and writeFile move whole files as raw bytes. The le helpers build little-endian byte strings by
 * shifting, so the result does not depend on the host's byte order.
 */
#include "file_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>

namespace torvix::test {

std::string cp1251(std::string_view utf8) {
    std::string out;
    // Each byte of 0x80 or above is read as the lead of a two-byte sequence, so the loop index
    // also skips its continuation byte. For example "Д" is D0 94, which gives code 0x414 and the
    // output byte 0xC4.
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
            // A character with no mapping records a non-fatal failure and writes nothing, so the
            // test continues with a shorter string.
            ADD_FAILURE() << "no Windows-1251 byte for U+" << std::hex << code;
        }
    }
    return out;
}

TempDir::TempDir() {
    std::random_device device;
    // A random number in the name keeps directories of separate fixtures and runs apart.
    // create_directories succeeds even when parent directories are missing.
    root_ = std::filesystem::temp_directory_path() / ("torvix-test-" + std::to_string(device()));
    std::filesystem::create_directories(root_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(root_, ec);
}

std::string TempDir::path(const std::string& name) const {
    return (root_ / name).string();
}

std::vector<std::string> TempDir::fileNames() const {
    std::vector<std::string> names;
    // The listing is not recursive and includes subdirectory entries. The sort gives a stable
    // order, because directory iteration order is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(root_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string le16(std::uint16_t v) {
    // Low byte first, so le16(0x1234) is "\x34\x12".
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string le32(std::uint32_t v) {
    return le16(static_cast<std::uint16_t>(v & 0xFFFF)) + le16(static_cast<std::uint16_t>(v >> 16));
}

std::string le64(std::uint64_t v) {
    return le32(static_cast<std::uint32_t>(v & 0xFFFFFFFF)) + le32(static_cast<std::uint32_t>(v >> 32));
}

std::string leDouble(double v) {
    std::uint64_t bits;
    // memcpy copies the IEEE bit pattern without aliasing the double. le64 then lays it out least
    // significant byte first.
    std::memcpy(&bits, &v, sizeof bits);
    return le64(bits);
}

}  // namespace torvix::test
