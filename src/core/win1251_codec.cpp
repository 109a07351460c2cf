/*
 * Converts between QString and Windows-1251 bytes. Bytes below 0x80 pass through and higher ones
 * index kHighHalf. The way back takes ASCII as is, the 64 letters from 0x0410 by arithmetic,
 * anything else through a reverse map of kHighHalf, and '?' when nothing matches. fromUtf8 decodes
 * one- and two-byte sequences straight to bytes and hands any other input to the QString path.
 */
#include "core/win1251_codec.h"

#include <array>
#include <unordered_map>

namespace torvix::core::win1251 {
namespace {

// The characters of bytes 0x80 to 0xFF; 0x98 is unassigned.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// А to я stand at 0xC0 to 0xFF in the order of their characters.
constexpr char16_t kCyrillicA = 0x0410;

const std::unordered_map<char16_t, char>& reverseTable() {
    // Built once, on the first character outside ASCII and the contiguous letters.
    static const std::unordered_map<char16_t, char> table = [] {
        std::unordered_map<char16_t, char> t;
        for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
            // The replacement-character slot is left out, so U+FFFD, also what byte 0x98 reads as,
            // goes back as '?'.
            if (kHighHalf[i] != 0xFFFD) t.emplace(kHighHalf[i], static_cast<char>(0x80 + i));
        }
        return t;
    }();
    return table;
}

char byteOf(char16_t u) {
    if (u < 0x80) return static_cast<char>(u);
    // Example: U+0411 gives 0xC0 + 1 = 0xC1.
    if (u >= kCyrillicA && u < kCyrillicA + 64) return static_cast<char>(0xC0 + (u - kCyrillicA));
    const auto& reverse = reverseTable();
    const auto it = reverse.find(u);
    return it == reverse.end() ? '?' : it->second;
}

}  // namespace

QString toQString(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b < 0x80 ? QChar(b) : QChar(kHighHalf[b - 0x80]));
    }
    return text;
}

std::string fromQString(const QString& text) {
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    char* out = bytes.data();
    for (QChar c : text) *out++ = byteOf(c.unicode());
    return bytes;
}

std::string fromUtf8(std::string_view utf8) {
    // One- and two-byte characters, all the code page has, are decoded here;
    // any other sequence, valid or not, is read as QString reads it.
    std::string bytes(utf8.size(), '\0');
    char* out = bytes.data();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            *out++ = static_cast<char>(lead);
            ++i;
            continue;
        }
        const auto trail = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        // Below 0xC2 are stray continuation bytes and overlong leads, from 0xE0 on three- and
        // four-byte leads; a missing trail reads as 0 and fails the mask. Example: D0 AF gives
        // (0x10 << 6) | 0x2F = 0x042F, byte 0xDF.
        if (lead < 0xC2 || lead >= 0xE0 || (trail & 0xC0) != 0x80)
            return fromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        *out++ = byteOf(static_cast<char16_t>(((lead & 0x1F) << 6) | (trail & 0x3F)));
        i += 2;
    }
    // Each two-byte sequence yielded one byte, so the buffer shrinks to what was written.
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

}  // namespace torvix::core::win1251
