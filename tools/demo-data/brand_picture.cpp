/*
 * Paints a logo on a coloured gradient from one DemoRandom seeded with the variant. It adds an
 * inset frame, a dark shadow of the name and then the name on top, and encodes the result as JPEG.
 * The random draws happen in a fixed order, so moving or adding one changes every picture drawn
 * for a variant.
 */
#include "brand_picture.h"

#include "demo_random.h"
#include "picture_canvas.h"

namespace torvix::demo {
namespace {

constexpr int kMargin = 5;
constexpr int kShadowOffset = 2;
constexpr Rgb kShadow{20, 20, 28};
constexpr Rgb kLetterColours[] = {{250, 250, 250}, {255, 226, 110}};

// Dark enough under light letters, and never grey.
Rgb backgroundColour(DemoRandom& random) {
    // Each channel comes from between(30, 170), and then one randomly chosen channel is set to 20,
    // so the three channels never match and the colour is never grey.
    Rgb colour{random.between(30, 170), random.between(30, 170), random.between(30, 170)};
    int* const channels[] = {&colour.r, &colour.g, &colour.b};
    *channels[random.below(3)] = 20;
    return colour;
}

Rgb darker(Rgb colour) {
    // Integer scaling to three fifths, so 150 becomes 90 and 20 becomes 12.
    return {colour.r * 3 / 5, colour.g * 3 / 5, colour.b * 3 / 5};
}

// Draws one-pixel lines around a rectangle inset on every side. On a 100 by 50 canvas with inset
// 2, the lines span 96 by 46 from (2, 2).
void frame(Canvas& canvas, int inset, Rgb colour) {
    const int w = canvas.width() - 2 * inset;
    const int h = canvas.height() - 2 * inset;
    canvas.rectangle(inset, inset, w, 1, colour);
    canvas.rectangle(inset, inset + h - 1, w, 1, colour);
    canvas.rectangle(inset, inset, 1, h, colour);
    canvas.rectangle(inset + w - 1, inset, 1, h, colour);
}

void paint(Canvas& canvas, const TextMask& mask, int offset, Rgb colour) {
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.at(x, y)) canvas.set(x + offset, y + offset, colour);
}

}  // namespace

TextMask brandNameMask(const QString& name, int width, int height) {
    return centredText(name, width, height, kMargin);
}

std::string brandPicture(const QString& name, int width, int height, std::uint64_t variant) {
    DemoRandom random(variant);
    const TextMask letters = brandNameMask(name, width, height);
    const Rgb background = backgroundColour(random);
    const Rgb letterColour = kLetterColours[random.below(2)];
    Canvas canvas(width, height);
    canvas.gradient(background, darker(background), random.chance(500));
    frame(canvas, 2, letterColour);
    // The shadow is painted first so that the letters at offset 0 cover it, leaving only its
    // lower-right edge in view.
    paint(canvas, letters, kShadowOffset, kShadow);
    paint(canvas, letters, 0, letterColour);
    return canvas.jpeg();
}

}  // namespace torvix::demo
