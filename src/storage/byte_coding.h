/*
 * Appends or reads unsigned integers as little-endian bytes, least significant byte first. The put
 * functions grow a std::string, while encodeFixed32 writes into a buffer that is already large
 * enough. The decode functions read from a pointer that must have at least 2 or 4 readable bytes.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Little-endian fixed-width coding of the table image and the sheets, in one place.
namespace torvix::storage::coding {

inline void putFixed8(std::string& out, std::uint8_t v) {
    out += static_cast<char>(v);
}

inline void putFixed16(std::string& out, std::uint16_t v) {
    // For example, 0x1234 is written as the bytes 0x34 and then 0x12.
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.append(b, 2);
}

inline void putFixed32(std::string& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.append(b, 4);
}

inline void putFixed64(std::string& out, std::uint64_t v) {
    // The low 32 bits go first, so the whole 8 bytes stay little-endian.
    putFixed32(out, static_cast<std::uint32_t>(v));
    putFixed32(out, static_cast<std::uint32_t>(v >> 32));
}

// Overwrites exactly four bytes at dst and never grows anything, so the caller must have reserved
// the space.
inline void encodeFixed32(char* dst, std::uint32_t v) {
    dst[0] = static_cast<char>(v & 0xFF);
    dst[1] = static_cast<char>((v >> 8) & 0xFF);
    dst[2] = static_cast<char>((v >> 16) & 0xFF);
    dst[3] = static_cast<char>(v >> 24);
}

inline std::uint16_t decodeFixed16(const unsigned char* p) {
    // The bytes are promoted to int before the shift, so p[1] << 8 cannot lose bits.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t decodeFixed32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace torvix::storage::coding
