#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "pixel_font.h"

// The brand list of the shop window shows each brand's picture instead of
// its name, so the demo's pictures are logos that carry the name.
namespace torvix::demo {

// Where the letters of the name lie on the brand's picture.
TextMask brandNameMask(const QString& name, int width, int height);

// A JPEG logo: the name (capital Latin letters) in large light letters with
// a shadow on a coloured gradient. The same name and variant give the same bytes.
std::string brandPicture(const QString& name, int width, int height, std::uint64_t variant);

}  // namespace torvix::demo
