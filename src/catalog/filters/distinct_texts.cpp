/*
 * Builds the ordered, duplicate-free list of texts. add appends each text to one byte block,
 * writes each byte's collation rank at the same offset in a parallel block, and packs the first 32
 * ranks into four 64-bit words of its entry. sorted orders a copy of the entries by those words,
 * then by the whole rank strings, then by the raw bytes, and drops neighbours with equal bytes.
 * The rank table is built once and shared by every add.
 */
#include "catalog/filters/distinct_texts.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "storage/win1251_case.h"

namespace torvix::catalog {
namespace {

// A function-local static, so the 256 ranks are computed on the first call only and then reused.
const std::array<unsigned char, 256>& collationRanks() {
    static const std::array<unsigned char, 256> ranks = [] {
        std::array<unsigned char, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[c] = storage::win1251::collationRank(static_cast<unsigned char>(c));
        return table;
    }();
    return ranks;
}

// Byte order, unsigned as memcmp compares; a text that begins the other comes first.
int compareBytes(std::string_view a, std::string_view b) {
    const int common = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (common != 0) return common;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

void DistinctTexts::reserve(std::size_t texts, std::size_t bytes) {
    entries_.reserve(texts);
    bytes_.reserve(bytes);
    ranks_.reserve(bytes);
}

void DistinctTexts::add(std::string_view text) {
    const std::array<unsigned char, 256>& rankOf = collationRanks();
    // The entry's offset is the text's start in bytes_, and ranks_ uses the same offset; the
    // prefix words start at zero, so a text shorter than 32 bytes has zero ranks after its end.
    Entry entry{{}, static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(text.size())};
    bytes_ += text;
    // Grows ranks_ to the new length of bytes_, so the loop below can write each rank at its
    // byte's position.
    ranks_.resize(bytes_.size());
    char* ranks = ranks_.data() + entry.offset;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char rank = rankOf[static_cast<unsigned char>(text[i])];
        // Byte i goes into word i / 8, shifted so that the earlier byte is more significant. For
        // example, byte 9 lands in word 1 at shift 48. Bytes from 32 on are kept only in ranks_.
        if (i < 8 * kPrefixWords) entry.rankPrefix[i / 8] |= std::uint64_t{rank} << (56 - 8 * (i % 8));
        ranks[i] = static_cast<char>(rank);
    }
    entries_.push_back(entry);
}

// The ranks compare as unsigned bytes, so the rank texts' byte order is the
// engine's order without case; equal ranks fall back to the bytes.
bool DistinctTexts::before(const Entry& a, const Entry& b) const {
    for (std::size_t word = 0; word < kPrefixWords; ++word)
        if (a.rankPrefix[word] != b.rankPrefix[word]) return a.rankPrefix[word] < b.rankPrefix[word];
    // Only reached when all 32 prefix ranks tie, so the full rank strings decide, and the raw
    // bytes break the remaining ties.
    const int byRank = compareBytes(ranksOf(a), ranksOf(b));
    return byRank != 0 ? byRank < 0 : compareBytes(textOf(a), textOf(b)) < 0;
}

std::vector<std::string_view> DistinctTexts::sorted() const {
    std::vector<Entry> order = entries_;
    std::sort(order.begin(), order.end(), [this](const Entry& a, const Entry& b) { return before(a, b); });
    std::vector<std::string_view> texts;
    texts.reserve(order.size());
    for (const Entry& entry : order)
        if (texts.empty() || texts.back() != textOf(entry)) texts.push_back(textOf(entry));
    return texts;
}

}  // namespace torvix::catalog
