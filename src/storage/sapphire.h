#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace torvix::storage {

// The Sapphire II stream cipher. Every use starts with a key setup; the
// destructor and release() wipe the permutation.
class TSapphire {
public:
    TSapphire();
    ~TSapphire();
    TSapphire(const TSapphire&) = delete;
    TSapphire& operator=(const TSapphire&) = delete;

    void setKey(std::string_view key);
    void encipher(unsigned char* bytes, std::size_t count);
    void decipher(unsigned char* bytes, std::size_t count);
    void release();

private:
    unsigned char keyRand(unsigned limit, std::string_view key, unsigned& keyPos, unsigned char& sum);
    template <bool Encipher>
    void run(unsigned char* bytes, std::size_t count);

    std::array<unsigned char, 256> cards_{};
    unsigned char rotor_ = 0;
    unsigned char ratchet_ = 0;
    unsigned char avalanche_ = 0;
    unsigned char lastPlain_ = 0;
    unsigned char lastCipher_ = 0;
};

}  // namespace torvix::storage
