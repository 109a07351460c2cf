/*
 * Converts UTF-8 into Windows-1251 bytes and changes letter case in that code page, one byte at a
 * time. fromUtf8 decodes each sequence to a code point, and encode maps it to a single byte. upper
 * and lower copy the text and map each byte.
 */
#include "cp1251_text.h"

namespace torvix::bench::cp1251 {
namespace {

constexpr unsigned char kYoUpper = 0xA8;
constexpr unsigned char kYoLower = 0xB8;

char encode(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    // А to я are contiguous both in Unicode and in the code page, starting at 0xC0, so an offset
    // maps them.
    if (c >= U'А' && c <= U'я') return static_cast<char>(0xC0 + (c - U'А'));
    if (c == U'Ё') return static_cast<char>(kYoUpper);
    if (c == U'ё') return static_cast<char>(kYoLower);
    if (c == U'№') return static_cast<char>(0xB9);
    return '?';
}

unsigned char toUpper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // Bytes from 0xE0 up are small Cyrillic letters that sit 32 above their capitals.
    if (c >= 0xE0) return static_cast<unsigned char>(c - 32);
    if (c == kYoLower) return kYoUpper;
    return c;
}

unsigned char toLower(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 32);
    if (c == kYoUpper) return kYoLower;
    return c;
}

}  // namespace

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The length comes from the lead byte alone, and the loop never reads past the end. For Д
        // (D0 94): the length is 2, 0xD0 & 0x1F = 0x10, then (0x10 << 6) | 0x14 = 0x414, which
        // encodes as 0xC4.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out += encode(c);
        i += length;
    }
    return out;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(toUpper(static_cast<unsigned char>(c)));
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(toLower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace torvix::bench::cp1251
