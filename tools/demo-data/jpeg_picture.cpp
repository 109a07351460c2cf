/*
 * Draws a picture from one stream seeded by the variant: a gradient between two random colours,
 * then three to seven discs or rectangles, then grain. The result is encoded as JPEG, so the same
 * variant always gives the same bytes.
 */
#include "jpeg_picture.h"

#include "demo_random.h"
#include "picture_canvas.h"

namespace torvix::demo {
namespace {

Rgb randomColour(DemoRandom& random) {
    return {random.between(20, 235), random.between(20, 235), random.between(20, 235)};
}

}  // namespace

std::string shapesPicture(int width, int height, std::uint64_t variant) {
    DemoRandom random(variant);
    Canvas canvas(width, height);
    canvas.gradient(randomColour(random), randomColour(random), random.chance(500));
    const int shapes = random.between(3, 7);
    for (int i = 0; i < shapes; ++i) {
        const Rgb colour = randomColour(random);
        const int x = random.below(width);
        const int y = random.below(height);
        // At 120 pixels high the extent is 12 to 60. A rectangle spans twice the extent across and
        // the extent down, centred on x, y.
        const int extent = random.between(height / 10, height / 2);
        if (random.chance(500)) {
            canvas.disc(x, y, extent, colour);
        } else {
            canvas.rectangle(x - extent, y - extent / 2, extent * 2, extent, colour);
        }
    }
    canvas.grain(random);
    return canvas.jpeg();
}

}  // namespace torvix::demo
