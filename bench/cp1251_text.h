#pragma once

#include <string>
#include <string_view>

// Windows-1251 text for generated rows: the words are written in UTF-8 here
// and stored as the single-byte code page the tables hold.
namespace torvix::bench::cp1251 {

// Cyrillic letters (Ё/ё included), ASCII and № are converted; anything else
// becomes '?'.
std::string fromUtf8(std::string_view utf8);

std::string upper(std::string_view text);
std::string lower(std::string_view text);

}  // namespace torvix::bench::cp1251
