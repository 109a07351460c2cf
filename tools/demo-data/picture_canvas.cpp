/*
 * Keeps an RGB picture as a flat byte buffer, three bytes per pixel, row by row. The drawing
 * methods all fill it through set, which drops coordinates off the canvas and clamps channels to
 * 0–255. jpeg encodes the buffer in memory with libjpeg at quality 88; a fatal library error jumps
 * back into jpeg and becomes an exception.
 */
#include "picture_canvas.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace torvix::demo {
namespace {

unsigned char clampByte(int value) {
    return static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// base must stay the first member: leaveOnError casts the library's error pointer back to
// ErrorManager to reach escape.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

// The library's default would end the process; jump back and throw instead.
void leaveOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height * 3)) {}

void Canvas::gradient(Rgb from, Rgb to, bool vertical) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // t runs from 0 to 255 along the chosen axis. For a width of 200, x = 100 gives t =
            // 100 * 255 / 200 = 127, so each channel sits just under halfway from `from` to `to`.
            const int t = vertical ? y * 255 / height_ : x * 255 / width_;
            set(x, y,
                {from.r + (to.r - from.r) * t / 255, from.g + (to.g - from.g) * t / 255,
                 from.b + (to.b - from.b) * t / 255});
        }
    }
}

void Canvas::rectangle(int left, int top, int w, int h, Rgb colour) {
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) set(x, y, colour);
    }
}

void Canvas::disc(int cx, int cy, int radius, Rgb colour) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            // Compares squared distances, so no square root is needed; parts of the bounding
            // square that fall off the canvas are dropped by set.
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) set(x, y, colour);
        }
    }
}

void Canvas::set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    unsigned char* pixel = &pixels_[static_cast<std::size_t>((y * width_ + x) * 3)];
    pixel[0] = clampByte(colour.r);
    pixel[1] = clampByte(colour.g);
    pixel[2] = clampByte(colour.b);
}

void Canvas::grain(DemoRandom& random) {
    // The sum is computed as an int, so a channel near 0 or 255 is clamped instead of wrapping
    // around.
    for (unsigned char& channel : pixels_) channel = clampByte(channel + random.between(-7, 7));
}

std::string Canvas::jpeg() const {
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leaveOnError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // setjmp returns 0 on the first pass. A library error jumps back here with 1, and the handler
    // then destroys the compressor and frees any output buffer already allocated.
    if (setjmp(errors.escape) != 0) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw std::runtime_error("cannot encode a JPEG picture");
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space and the component count must be
    // set before it is called.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 88, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The encoder only reads the rows it is given.
        auto row = const_cast<JSAMPROW>(&pixels_[static_cast<std::size_t>(info.next_scanline) * width_ * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

}  // namespace torvix::demo
