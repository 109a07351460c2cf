/*
 * Provides case mapping and a case-insensitive collation for Windows-1251 bytes, from three
 * 256-entry tables built once on first use. The upper and lower tables start as identity and are
 * filled in pair by pair. The rank table is derived from the upper one, so a letter added as a
 * pair gets both mappings and a shared rank. compare(), upper(), collationRanks() and
 * equalNoCase() all rest on these same tables.
 */
#include "storage/win1251_case.h"

#include <array>
#include <cstring>

namespace torvix::storage::win1251 {
namespace {

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> rank{};

    CaseTables() {
        for (int c = 0; c < 256; ++c) {
            upper[c] = static_cast<unsigned char>(c);
            lower[c] = static_cast<unsigned char>(c);
        }
        // Each pair sets only the two entries it names, so bytes outside any pair keep mapping to
        // themselves.
        auto pair = [this](int up, int low) {
            upper[low] = static_cast<unsigned char>(up);
            lower[up] = static_cast<unsigned char>(low);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        for (int c = 0xC0; c <= 0xDF; ++c) pair(c, c + 32);  // А-Я / а-я
        pair(0xA8, 0xB8);                                    // Ё ё
        pair(0x80, 0x90);                                    // Ђ ђ
        pair(0x81, 0x83);                                    // Ѓ ѓ
        pair(0x8A, 0x9A);                                    // Љ љ
        pair(0x8C, 0x9C);                                    // Њ њ
        pair(0x8D, 0x9D);                                    // Ќ ќ
        pair(0x8E, 0x9E);                                    // Ћ ћ
        pair(0x8F, 0x9F);                                    // Џ џ
        pair(0xA1, 0xA2);                                    // Ў ў
        pair(0xA3, 0xBC);                                    // Ј ј
        pair(0xA5, 0xB4);                                    // Ґ ґ
        pair(0xAA, 0xBA);                                    // Є є
        pair(0xAF, 0xBF);                                    // Ї ї
        pair(0xB2, 0xB3);                                    // І і
        pair(0xBD, 0xBE);                                    // Ѕ ѕ

        constexpr int kYo = 0xA8;
        constexpr int kYe = 0xC5;
        int next = 0;
        for (int c = 0; c < 256; ++c) {
            // Ranks go out in code order to each byte that is its own capital, which includes
            // every non-letter. Ё is held back and ranked right after Е, so Е, Ё and Ж get n, n+1
            // and n+2. Fewer than 256 bytes take a rank, so it fits in a byte.
            if (upper[c] != c || c == kYo) continue;  // lower-case letters share their capital's rank
            rank[c] = static_cast<unsigned char>(next++);
            if (c == kYe) rank[kYo] = static_cast<unsigned char>(next++);
        }
        // Every byte then takes its capital's rank, so "a" ranks with "A", before "[", while "_"
        // comes after all Latin letters.
        for (int c = 0; c < 256; ++c) rank[c] = rank[upper[c]];
    }
};

const CaseTables& tables() {
    static const CaseTables instance;
    return instance;
}

}  // namespace

unsigned char toUpper(unsigned char c) {
    return tables().upper[c];
}

unsigned char toLower(unsigned char c) {
    return tables().lower[c];
}

std::string upper(std::string_view text) {
    // Works on a copy; bytes without a pair come through unchanged.
    std::string result(text);
    const auto& t = tables().upper;
    for (char& c : result) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
    return result;
}

unsigned char collationRank(unsigned char c) {
    return tables().rank[c];
}

void collationRanks(std::string_view text, char* out) {
    const auto& rank = tables().rank;
    // The caller provides text.size() bytes at out, and no terminator is written.
    for (const char c : text) *out++ = static_cast<char>(rank[static_cast<unsigned char>(c)]);
}

int compare(std::string_view a, std::string_view b, bool caseInsensitive) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    if (!caseInsensitive) {
        // memcmp compares unsigned bytes, so Cyrillic bytes sort after ASCII; when the common part
        // is empty the call is skipped.
        const int r = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
        if (r != 0) return r < 0 ? -1 : 1;
    } else {
        const auto& rank = tables().rank;
        for (std::size_t i = 0; i < common; ++i) {
            const int ra = rank[static_cast<unsigned char>(a[i])];
            const int rb = rank[static_cast<unsigned char>(b[i])];
            if (ra != rb) return ra < rb ? -1 : 1;
        }
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace torvix::storage::win1251
