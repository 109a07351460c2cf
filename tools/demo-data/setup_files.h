#pragma once

#include <cstdint>
#include <string>

// The files of the update check: a program file, a setup file that only
// says what it is, and the setup's detached Ed25519 signature. The signing
// key is derived from the seed: it signs demonstration files only.
namespace torvix::demo {

// 2,000,000 bytes of filler standing for the program.
std::string programFile(std::uint64_t seed);
// A POSIX shell script that prints that it is a demonstration and exits 0,
// padded with comment lines to more than 1,000,000 bytes.
std::string setupScript();

struct SigningKey {
    std::string publicKey;  // 32 bytes
    std::string secretKey;  // 64 bytes
};

// Throws std::runtime_error when libsodium cannot start.
SigningKey demoSigningKey(std::uint64_t seed);
// The raw 64-byte detached signature.
std::string detachedSignature(const std::string& message, const SigningKey& key);
// Lower-case hexadecimal digits.
std::string hexText(const std::string& bytes);

}  // namespace torvix::demo
