#include "seed_files.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace torvix::fuzz {

void announce(const std::filesystem::path& file) {
    std::printf("%s\n", file.string().c_str());
}

void writeTexts(const std::filesystem::path& dir, std::string_view prefix,
                std::span<const std::string_view> texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::filesystem::path file = dir / (std::string(prefix) + std::to_string(i) + ".txt");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!(out << texts[i])) throw std::runtime_error("cannot write " + file.string());
        announce(file);
    }
}

}  // namespace torvix::fuzz
