// The stream cipher and the check value under the table protection.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "storage/crc16.h"
#include "storage/guid.h"
#include "storage/sapphire.h"

namespace torvix::storage {
namespace {

std::string run(std::string_view key, std::string text, bool encipher) {
    TSapphire cipher;
    cipher.setKey(key);
    auto* bytes = reinterpret_cast<unsigned char*>(text.data());
    encipher ? cipher.encipher(bytes, text.size()) : cipher.decipher(bytes, text.size());
    return text;
}

TEST(Crc16Modbus, MatchesTheStandardCheckValue) {
    const char* text = "123456789";
    EXPECT_EQ(crc16Modbus(reinterpret_cast<const unsigned char*>(text), 9), 0x4B37);
}

TEST(Crc16Modbus, IsZeroOverDataFollowedByItsCheckValue) {
    unsigned char block[11] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const std::uint16_t crc = crc16Modbus(block, 9);
    block[9] = static_cast<unsigned char>(crc & 0xFF);
    block[10] = static_cast<unsigned char>(crc >> 8);
    EXPECT_EQ(crc16Modbus(block, 11), 0);
}

TEST(Sapphire, DeciphersWhatItEnciphered) {
    const std::string plain =
        "Orders of the customer \x01\x02\xFF and more text to run past 256 bytes " + std::string(300, 'x');
    for (const std::string& key : std::vector<std::string>{"wpkezmqtyrnxlb", "k", std::string(300, 'q')}) {
        const std::string cipher = run(key, plain, true);
        EXPECT_NE(cipher, plain) << key;
        EXPECT_EQ(run(key, cipher, false), plain) << key;
    }
}

TEST(Sapphire, KeystreamIsPinned) {
    // Sixteen zero bytes enciphered with an orders password. Images written by
    // other copies of the program depend on this stream staying exactly so.
    const std::string expected = {'\x15', '\x23', '\xA3', '\x3D', '\x82', '\x4C', '\xFB', '\xD3',
                                  '\x59', '\xC9', '\x09', '\x2C', '\x64', '\xEB', '\xB7', '\x28'};
    EXPECT_EQ(run("wpkezmqtyrnxlb", std::string(16, '\0'), true), expected);
}

TEST(Sapphire, StreamDependsOnKeyAndOnEarlierBytes) {
    const std::string a = run("alpha", "same text here", true);
    EXPECT_NE(a, run("alphb", "same text here", true));
    // Enciphering feeds back the plain and cipher bytes: one changed byte
    // changes everything after it.
    const std::string b = run("alpha", "samE text here", true);
    EXPECT_EQ(a.substr(0, 3), b.substr(0, 3));
    EXPECT_NE(a.substr(4), b.substr(4));
}

TEST(Sapphire, EmptyKeyAndReleaseGiveTheFixedStartState) {
    TSapphire keyed;
    keyed.setKey("secret");
    keyed.release();
    unsigned char a[16] = {};
    unsigned char b[16] = {};
    keyed.encipher(a, sizeof a);
    TSapphire empty;
    empty.setKey("");
    empty.encipher(b, sizeof b);
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
}

TEST(Guid, IsBracedUpperCaseHexAndFresh) {
    const std::string a = newGuidText();
    ASSERT_EQ(a.size(), 38u);
    EXPECT_EQ(a.front(), '{');
    EXPECT_EQ(a.back(), '}');
    for (std::size_t i = 1; i < 37; ++i) {
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            EXPECT_EQ(a[i], '-');
        } else {
            EXPECT_TRUE((a[i] >= '0' && a[i] <= '9') || (a[i] >= 'A' && a[i] <= 'F')) << a;
        }
    }
    EXPECT_NE(a, newGuidText());
}

}  // namespace
}  // namespace torvix::storage
