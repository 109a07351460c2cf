#pragma once

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Texts between the command line and the tables: what the user types comes
// in the encoding of the locale, the tables hold Windows-1251, and what the
// tool prints goes to a terminal as UTF-8 and to a file or pipe as the
// tables' own bytes.
namespace torvix::tools {

enum class OutputEncoding { Utf8, Windows1251 };

// "utf-8" or "cp1251" (also "utf8", "windows-1251"), in any letter case.
std::optional<OutputEncoding> parseOutputEncoding(std::string_view name);

// UTF-8 when the stream is a terminal, Windows-1251 otherwise.
OutputEncoding defaultOutputEncoding(std::FILE* stream);

// A text the tool cannot take: not valid in the locale's encoding, or with
// a character that Windows-1251 lacks.
class TextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The encoding of the locale the program runs in (setlocale(LC_ALL, "")
// first). The plain C locale says ASCII; a terminal that shows Cyrillic
// then types UTF-8, so that is what it is taken for.
std::string argumentEncoding();

// A text typed in that encoding, as Windows-1251 bytes.
std::string toWindows1251(std::string_view text, const std::string& encoding);

// Windows-1251 bytes as the encoding writes them. The one byte the code
// page leaves without a character (0x98) is written as '?'.
std::string fromWindows1251(std::string_view bytes, OutputEncoding encoding);

}  // namespace torvix::tools
