#include "storage/sapphire.h"

namespace torvix::storage {

TSapphire::TSapphire() {
    release();
}

TSapphire::~TSapphire() {
    release();
}

void TSapphire::release() {
    // Wipe first so no trace of a keyed state is left, then take the empty-key state.
    volatile unsigned char* wipe = cards_.data();
    for (std::size_t i = 0; i < cards_.size(); ++i) wipe[i] = 0;
    rotor_ = 1;
    ratchet_ = 3;
    avalanche_ = 5;
    lastPlain_ = 7;
    lastCipher_ = 11;
    for (int i = 0; i < 256; ++i) cards_[i] = static_cast<unsigned char>(255 - i);
}

unsigned char TSapphire::keyRand(unsigned limit, std::string_view key, unsigned& keyPos, unsigned char& sum) {
    unsigned mask = 1;
    while (mask < limit) mask = (mask << 1) + 1;
    unsigned tries = 0;
    unsigned candidate;
    do {
        sum = static_cast<unsigned char>(cards_[sum] + static_cast<unsigned char>(key[keyPos++]));
        if (keyPos >= key.size()) {
            keyPos = 0;
            sum = static_cast<unsigned char>(sum + key.size());
        }
        candidate = mask & sum;
        if (++tries > 11) candidate %= limit;
    } while (candidate > limit);
    return static_cast<unsigned char>(candidate);
}

void TSapphire::setKey(std::string_view key) {
    if (key.empty()) {
        release();
        return;
    }
    for (int i = 0; i < 256; ++i) cards_[i] = static_cast<unsigned char>(i);
    unsigned keyPos = 0;
    unsigned char sum = 0;
    for (unsigned i = 255; i >= 1; --i) {
        const unsigned char r = keyRand(i, key, keyPos, sum);
        const unsigned char t = cards_[i];
        cards_[i] = cards_[r];
        cards_[r] = t;
    }
    rotor_ = cards_[1];
    ratchet_ = cards_[3];
    avalanche_ = cards_[5];
    lastPlain_ = cards_[7];
    lastCipher_ = cards_[sum];
}

unsigned char TSapphire::keystreamByte() {
    ratchet_ = static_cast<unsigned char>(ratchet_ + cards_[rotor_]);
    rotor_ = static_cast<unsigned char>(rotor_ + 1);
    const unsigned char t = cards_[lastCipher_];
    cards_[lastCipher_] = cards_[ratchet_];
    cards_[ratchet_] = cards_[lastPlain_];
    cards_[lastPlain_] = cards_[rotor_];
    cards_[rotor_] = t;
    avalanche_ = static_cast<unsigned char>(avalanche_ + cards_[t]);
    const unsigned char a = cards_[(cards_[ratchet_] + cards_[rotor_]) & 0xFF];
    const unsigned char b =
        cards_[cards_[(cards_[lastPlain_] + cards_[lastCipher_] + cards_[avalanche_]) & 0xFF]];
    return static_cast<unsigned char>(a ^ b);
}

void TSapphire::encipher(unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char plain = bytes[i];
        const unsigned char cipher = plain ^ keystreamByte();
        bytes[i] = cipher;
        lastPlain_ = plain;
        lastCipher_ = cipher;
    }
}

void TSapphire::decipher(unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char cipher = bytes[i];
        const unsigned char plain = cipher ^ keystreamByte();
        bytes[i] = plain;
        lastPlain_ = plain;
        lastCipher_ = cipher;
    }
}

}  // namespace torvix::storage
