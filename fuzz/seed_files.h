#pragma once

#include <filesystem>
#include <span>
#include <string_view>

// Seed files as the seed writer leaves them: each path printed once written.
namespace torvix::fuzz {

void announce(const std::filesystem::path& file);

// Each text as DIR/<prefix><number>.txt, numbered from 0.
void writeTexts(const std::filesystem::path& dir, std::string_view prefix,
                std::span<const std::string_view> texts);

}  // namespace torvix::fuzz
