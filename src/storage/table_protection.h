#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "storage/store_cursor.h"

// Protection of a table image: a fresh random data key enciphers the data,
// the table password enciphers the data key into the 40-byte key block.
namespace torvix::storage::protection {

inline constexpr std::size_t kDataKeyLength = 38;

// Makes a new data key, writes its enciphered form and check value into the
// key block and returns the plain data key.
std::string makeKeyBlock(std::string_view password, unsigned char (&keyBlock)[kKeyBlockSize]);

// True when the candidate opens the key block; the block then holds the
// deciphered data key.
bool tryPassword(unsigned char (&keyBlock)[kKeyBlockSize], std::string_view candidate);

// The plain data key of a deciphered key block.
std::string_view dataKey(const unsigned char (&keyBlock)[kKeyBlockSize]);

void encipherRegion(std::string_view dataKey, unsigned char* bytes, std::size_t count);
void decipherRegion(std::string_view dataKey, unsigned char* bytes, std::size_t count);

}  // namespace torvix::storage::protection
