#pragma once

#include <string>
#include <vector>

#include "demo_random.h"

// An RGB picture drawn pixel by pixel and written as JPEG: the generator's
// pictures come out the same on every machine, with no fonts or painters.
namespace torvix::demo {

struct Rgb {
    int r, g, b;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void gradient(Rgb from, Rgb to, bool vertical);
    void rectangle(int left, int top, int w, int h, Rgb colour);
    void disc(int cx, int cy, int radius, Rgb colour);
    // Pixels outside the canvas are passed over.
    void set(int x, int y, Rgb colour);
    // The grain keeps even a plain picture from compressing to a few hundred bytes.
    void grain(DemoRandom& random);

    // Throws std::runtime_error when the encoder fails.
    std::string jpeg() const;

private:
    int width_;
    int height_;
    std::vector<unsigned char> pixels_;
};

}  // namespace torvix::demo
