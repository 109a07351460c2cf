#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Letter case of single-byte Windows-1251 text: Latin and Cyrillic letters,
// Ё/ё and the other Cyrillic letters of the code page. The engine never
// converts text; it only compares it.
namespace torvix::storage::win1251 {

unsigned char toUpper(unsigned char c);
unsigned char toLower(unsigned char c);
std::string upper(std::string_view text);

// Position of a character in the case-insensitive order: both cases of a
// letter share a rank, and Ё follows Е as it does in the alphabet.
unsigned char collationRank(unsigned char c);
// The ranks of a text's characters, written to `out` (text.size() bytes).
void collationRanks(std::string_view text, char* out);

// Three-way comparison of two texts: byte order, or the case-insensitive
// order above. A shorter text that is a prefix of the other comes first.
int compare(std::string_view a, std::string_view b, bool caseInsensitive);

// Names of fields, tables, aliases and parameters are compared without case.
inline bool equalNoCase(std::string_view a, std::string_view b) {
    return compare(a, b, true) == 0;
}

}  // namespace torvix::storage::win1251
