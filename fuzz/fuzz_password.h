#pragma once

// The password the seed maker protects its table with and the fuzz targets
// try on every protected image, so protected images get deciphered too.
namespace torvix::fuzz {

inline constexpr const char* kFuzzPassword = "fz-Kq81w";

}  // namespace torvix::fuzz
