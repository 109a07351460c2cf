/*
 * Makes version-4 GUID text from 16 random bytes drawn from the operating system's random source,
 * throwing StoreError when that source fails.
 */
#include "storage/guid.h"

#include <array>
#include <random>

#include "storage/store_error.h"

#if defined(__linux__)
#include <sys/random.h>
#endif

namespace torvix::storage {
namespace {

void fillRandom(unsigned char* bytes, std::size_t count) {
#if defined(__linux__)
    std::size_t done = 0;
    while (done < count) {
        // getrandom may return fewer bytes than asked, so the loop continues from where it
        // stopped.
        const ssize_t n = getrandom(bytes + done, count - done, 0);
        if (n < 0) throw StoreError("The system random source is not available");
        done += static_cast<std::size_t>(n);
    }
#else
    std::random_device device;  // the platform's cryptographic source on Windows
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(device());
#endif
}

}  // namespace

std::string newGuidText() {
    std::array<unsigned char, 16> bytes{};
    fillRandom(bytes.data(), bytes.size());
    // The high nibble of byte 6 becomes 4.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char kHex[] = "0123456789ABCDEF";
    std::string text = "{";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits: 32 digits, 4
        // dashes and 2 braces make 38 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    text += '}';
    return text;
}

}  // namespace torvix::storage
