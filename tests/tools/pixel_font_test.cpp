// The letters of the demo's brand pictures: every letter drawn unlike the
// others, a text centred as large as the picture allows, and no character
// silently dropped.
#include "pixel_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace torvix::demo {
namespace {

struct Box {
    int left, top, right, bottom;  // right and bottom excluded
};

Box inkBox(const TextMask& mask) {
    Box box{mask.width, mask.height, 0, 0};
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (!mask.at(x, y)) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

TEST(PixelFont, EveryLetterIsDrawnUnlikeTheOthers) {
    std::vector<std::vector<bool>> seen;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const TextMask mask = centredText(QString(QLatin1Char(letter)), 50, 70, 0);
        for (std::size_t other = 0; other < seen.size(); ++other)
            EXPECT_NE(mask.pixels, seen[other]) << letter << " looks like " << char('A' + other);
        seen.push_back(mask.pixels);
    }
}

TEST(PixelFont, TextIsCentredAsLargeAsThePictureAllows) {
    struct Case {
        const char* text;
        int cellWidth;   // pixels of one grid cell across
        int cellHeight;  // and down
    };
    // 160 × 60 with a margin of 5 leaves 150 × 50: 7 rows of at most 7 pixels,
    // a cell no wider than tall and at most 5/3 as tall as it is wide.
    const Case cases[] = {
        {"ORLEX", 5, 7},     // 29 columns of 5 pixels
        {"KALTORA", 3, 5},   // 41 columns of 3 pixels
        {"BELVFORD", 3, 5},  // 47 columns of 3 pixels
        {"W", 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextMask mask = centredText(QString::fromLatin1(c.text), 160, 60, 5);
        const Box box = inkBox(mask);
        const int columns = static_cast<int>(std::strlen(c.text)) * 6 - 1;
        EXPECT_EQ(box.right - box.left, columns * c.cellWidth);
        EXPECT_EQ(box.bottom - box.top, 7 * c.cellHeight);
        EXPECT_LE(std::abs(box.left - (160 - box.right)), 1);
        EXPECT_LE(std::abs(box.top - (60 - box.bottom)), 1);
    }
}

TEST(PixelFont, RefusesWhatItCannotDraw) {
    const char* const texts[] = {"", "Orlex", "ORL EX", "ÄRGER", "ЗУБР", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(centredText(QString::fromUtf8(text), 160, 60, 5), std::invalid_argument);
    }
}

}  // namespace
}  // namespace torvix::demo
