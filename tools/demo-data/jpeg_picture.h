#pragma once

#include <cstdint>
#include <string>

namespace torvix::demo {

// A JPEG picture of coloured shapes on a gradient with a light grain; every
// variant looks different and the same variant gives the same bytes.
std::string shapesPicture(int width, int height, std::uint64_t variant);

}  // namespace torvix::demo
