/*
 * Keys a 256-byte permutation from a text key, then runs a stream cipher over buffers in place;
 * both directions XOR with the same keystream. The permutation and five indexes are the whole
 * state. Each call continues from where the last one stopped, so a buffer deciphers only after
 * setKey with the same key and the same sequence of calls as its encipherment. release() zeroes
 * the permutation and restores the unkeyed starting state, which the constructor, the destructor
 * and an empty key all use.
 */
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
    // Writing through a volatile pointer keeps the compiler from dropping these stores as dead.
    for (std::size_t i = 0; i < cards_.size(); ++i) wipe[i] = 0;
    rotor_ = 1;
    ratchet_ = 3;
    avalanche_ = 5;
    lastPlain_ = 7;
    lastCipher_ = 11;
    for (int i = 0; i < 256; ++i) cards_[i] = static_cast<unsigned char>(255 - i);
}

unsigned char TSapphire::keyRand(unsigned limit, std::string_view key, unsigned& keyPos, unsigned char& sum) {
    // The mask is the smallest all-ones value not below limit. For example, limit 200 gives 255,
    // and any candidate above 200 is drawn again.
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
        // After eleven draws the candidate is reduced modulo limit, which ends the loop.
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
    // Swaps each place from 255 down to 1 with a key-chosen place at or below it.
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

// One run over a buffer. The state is kept in locals for the length of the
// run (the byte loop is the whole cost of saving a protected table) and
// written back at the end.
template <bool Encipher>
void TSapphire::run(unsigned char* bytes, std::size_t count) {
    unsigned char* const cards = cards_.data();
    unsigned char rotor = rotor_, ratchet = ratchet_, avalanche = avalanche_;
    unsigned char lastPlain = lastPlain_, lastCipher = lastCipher_;
    for (std::size_t i = 0; i < count; ++i) {
        ratchet = static_cast<unsigned char>(ratchet + cards[rotor]);
        rotor = static_cast<unsigned char>(rotor + 1);
        const unsigned char t = cards[lastCipher];
        cards[lastCipher] = cards[ratchet];
        cards[ratchet] = cards[lastPlain];
        cards[lastPlain] = cards[rotor];
        cards[rotor] = t;
        avalanche = static_cast<unsigned char>(avalanche + cards[t]);
        const unsigned char key = static_cast<unsigned char>(
            cards[(cards[ratchet] + cards[rotor]) & 0xFF] ^
            cards[cards[(cards[lastPlain] + cards[lastCipher] + cards[avalanche]) & 0xFF]]);
        const unsigned char in = bytes[i];
        const unsigned char out = static_cast<unsigned char>(in ^ key);
        bytes[i] = out;
        // Feedback always takes the plaintext byte and the ciphertext byte, whichever way the run
        // goes, so deciphering walks the same states as enciphering.
        lastPlain = Encipher ? in : out;
        lastCipher = Encipher ? out : in;
    }
    rotor_ = rotor;
    ratchet_ = ratchet;
    avalanche_ = avalanche;
    lastPlain_ = lastPlain;
    lastCipher_ = lastCipher;
}

void TSapphire::encipher(unsigned char* bytes, std::size_t count) {
    run<true>(bytes, count);
}

void TSapphire::decipher(unsigned char* bytes, std::size_t count) {
    run<false>(bytes, count);
}

}  // namespace torvix::storage
