#pragma once

#include <QString>
#include <vector>

// Capital Latin letters drawn on a grid of 5 by 7 cells, each cell a block
// of whole pixels: a text set the same way on every machine, without fonts.
namespace torvix::demo {

// The pixels of a picture that belong to the letters.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<bool> pixels;  // row by row

    bool at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The text centred on a width × height picture, as large as it fits inside
// the margin: square cells, or for a long text cells taller than wide, up
// to 5 to 3.
// Throws std::invalid_argument for a character other than A to Z, for an
// empty text, or when the text does not fit.
TextMask centredText(const QString& text, int width, int height, int margin);

}  // namespace torvix::demo
