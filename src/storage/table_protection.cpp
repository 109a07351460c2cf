/*
 * Creates and checks the password-protected key block, and enciphers or deciphers image regions
 * with the Sapphire cipher. makeKeyBlock() stores the data key enciphered under the password, with
 * a CRC of its plain form. tryPassword() accepts a password only when deciphering gives back a
 * block whose CRC and enclosing braces check out.
 */
#include "storage/table_protection.h"

#include <cstring>

#include "storage/crc16.h"
#include "storage/guid.h"
#include "storage/sapphire.h"

namespace torvix::storage::protection {

std::string makeKeyBlock(std::string_view password, unsigned char (&keyBlock)[kKeyBlockSize]) {
    const std::string key = newGuidText();
    std::memcpy(keyBlock, key.data(), kDataKeyLength);
    const std::uint16_t check = crc16Modbus(keyBlock, kDataKeyLength);
    TSapphire cipher;
    cipher.setKey(password);
    cipher.encipher(keyBlock, kDataKeyLength);
    // The CRC of the plain key is stored low byte first, so the CRC over the whole deciphered
    // 40-byte block comes out 0, which is what tryPassword() tests.
    keyBlock[38] = static_cast<unsigned char>(check & 0xFF);
    keyBlock[39] = static_cast<unsigned char>(check >> 8);
    return key;
}

bool tryPassword(unsigned char (&keyBlock)[kKeyBlockSize], std::string_view candidate) {
    unsigned char copy[kKeyBlockSize];
    // The work is done on a copy, so a wrong password leaves the caller's block enciphered.
    std::memcpy(copy, keyBlock, kKeyBlockSize);
    TSapphire cipher;
    cipher.setKey(candidate);
    cipher.decipher(copy, kDataKeyLength);
    if (crc16Modbus(copy, kKeyBlockSize) != 0 || copy[0] != '{' || copy[kDataKeyLength - 1] != '}') {
        return false;
    }
    std::memcpy(keyBlock, copy, kKeyBlockSize);
    return true;
}

std::string_view dataKey(const unsigned char (&keyBlock)[kKeyBlockSize]) {
    return {reinterpret_cast<const char*>(keyBlock), kDataKeyLength};
}

void encipherRegion(std::string_view dataKey, unsigned char* bytes, std::size_t count) {
    TSapphire cipher;
    // Each call keys a fresh cipher, so deciphering must cover the region from the same starting
    // byte.
    cipher.setKey(dataKey);
    cipher.encipher(bytes, count);
}

void decipherRegion(std::string_view dataKey, unsigned char* bytes, std::size_t count) {
    TSapphire cipher;
    cipher.setKey(dataKey);
    cipher.decipher(bytes, count);
}

}  // namespace torvix::storage::protection
