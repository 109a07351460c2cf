#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Fixtures every layer's tests share: Windows-1251 text, a temporary
// directory, whole files and little-endian bytes. No Qt.
namespace torvix::test {

// Windows-1251 bytes of a UTF-8 literal: ASCII, Russian letters, « and ».
std::string cp1251(std::string_view utf8);

// A fresh directory, removed with its files at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(const std::string& name) const;
    const std::filesystem::path& root() const { return root_; }
    // Names of the files in the directory, sorted.
    std::vector<std::string> fileNames() const;

private:
    std::filesystem::path root_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view bytes);

std::string le16(std::uint16_t v);
std::string le32(std::uint32_t v);
std::string le64(std::uint64_t v);
std::string leDouble(double v);

}  // namespace torvix::test
