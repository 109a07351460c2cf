#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvix::catalog {

// Texts of Windows-1251 bytes gathered one by one and given back each once,
// in the order the engine sorts a column without letter case (texts that
// differ only in case are kept apart, by their bytes). Built for a hundred
// thousand texts: they are kept in one block, and each is ordered by the
// collation ranks of its first 32 letters, kept beside it, before whole texts
// are compared.
class DistinctTexts {
public:
    void reserve(std::size_t texts, std::size_t bytes);
    void add(std::string_view text);
    // Sorted, each once; the views point into this object.
    std::vector<std::string_view> sorted() const;

private:
    static constexpr std::size_t kPrefixWords = 4;
    struct Entry {
        // The ranks of the first bytes, eight to a word, the first most significant.
        std::uint64_t rankPrefix[kPrefixWords];
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::string_view textOf(const Entry& entry) const { return {bytes_.data() + entry.offset, entry.length}; }
    std::string_view ranksOf(const Entry& entry) const {
        return {ranks_.data() + entry.offset, entry.length};
    }
    bool before(const Entry& a, const Entry& b) const;

    std::string bytes_;
    std::string ranks_;  // the collation rank of each byte of bytes_
    std::vector<Entry> entries_;
};

}  // namespace torvix::catalog
