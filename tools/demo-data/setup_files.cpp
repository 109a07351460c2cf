/*
 * Produces the update-check files from a seed. The program file is a text header followed by
 * random filler; the setup is a shell script padded with comment lines. An Ed25519 key pair is
 * seeded from a separate DemoRandom stream, and libsodium uses it to sign the script. hexText
 * turns the raw public key into text.
 */
#include "setup_files.h"

#include <sodium.h>

#include <stdexcept>

#include "demo_random.h"

namespace torvix::demo {
namespace {

constexpr std::size_t kProgramSize = 2'000'000;
constexpr std::size_t kSetupMinimum = 1'000'000;
constexpr std::uint64_t kProgramStream = 0xE7E;
constexpr std::uint64_t kKeyStream = 0x5164;

const unsigned char* bytesOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Eight little-endian bytes of each draw.
std::string randomBytes(DemoRandom& random, std::size_t size) {
    std::string bytes;
    // The loop appends whole groups of eight bytes, so it can pass size by up to seven; the extra
    // reserve covers that, and resize trims it off.
    bytes.reserve(size + 8);
    while (bytes.size() < size) {
        std::uint64_t value = random.next();
        for (int i = 0; i < 8; ++i, value >>= 8) bytes += static_cast<char>(value & 0xFF);
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace

std::string programFile(std::uint64_t seed) {
    DemoRandom random(seed, kProgramStream);
    const std::string head = "Torvix demonstration program file; not an executable.\n";
    // The header length is subtracted so that the whole file is exactly kProgramSize bytes.
    return head + randomBytes(random, kProgramSize - head.size());
}

std::string setupScript() {
    std::string script =
        "#!/bin/sh\n"
        "# Torvix demonstration setup: installs nothing.\n"
        "echo \"Torvix: this is a demonstration setup; nothing was installed.\"\n"
        "exit 0\n";
    // `<=` keeps padding until the script is strictly longer than kSetupMinimum.
    for (int line = 1; script.size() <= kSetupMinimum; ++line)
        script += "# padding line " + std::to_string(line) + " of the demonstration setup file\n";
    return script;
}

SigningKey demoSigningKey(std::uint64_t seed) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
    DemoRandom random(seed, kKeyStream);
    // crypto_sign_seed_keypair is deterministic, so the same key seed always gives the same key
    // pair and the same public key file.
    const std::string keySeed = randomBytes(random, crypto_sign_SEEDBYTES);
    SigningKey key{std::string(crypto_sign_PUBLICKEYBYTES, '\0'),
                   std::string(crypto_sign_SECRETKEYBYTES, '\0')};
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(key.publicKey.data()),
                             reinterpret_cast<unsigned char*>(key.secretKey.data()), bytesOf(keySeed));
    return key;
}

std::string detachedSignature(const std::string& message, const SigningKey& key) {
    std::string signature(crypto_sign_BYTES, '\0');
    // The length output is passed as nullptr because a detached signature always has
    // crypto_sign_BYTES bytes.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, bytesOf(message),
                         message.size(), bytesOf(key.secretKey));
    return signature;
}

std::string hexText(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace torvix::demo
