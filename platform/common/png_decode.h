// Decoding a PNG file with libpng into rows of four bytes a pixel, the file's
// first (top) row first.
#pragma once

#include "platform/common/picture_limits.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

// The largest picture accepted (picture_limits.h): no side above png_max_side,
// no more than png_max_pixels in all.
constexpr unsigned png_max_side = picture_max_side;
constexpr unsigned long long png_max_pixels = picture_max_pixels;

// Every pixel is four bytes, RGB and then alpha: the layout in which a GL
// driver keeps a texture, so that uploading one is a copy.
constexpr unsigned png_pixel_bytes = 4;

struct png_picture {
    unsigned width = 0;
    unsigned height = 0;
    unsigned components = 0;   // of the picture: 3 (RGB, the fourth byte 255) or 4 (RGBA)
    unsigned file_depth = 0;   // bits per sample in the file
    // width * height * png_pixel_bytes, no row padding (then the room asked for)
    std::unique_ptr<unsigned char[]> pixels;
};

// Reads the whole file from its current position; file_size is its length in
// bytes. keep_alpha false: RGB, any alpha dropped and 255 in its place; true:
// RGBA, opaque where the file has no alpha. Grey and palette are widened to
// RGB, 16-bit samples scaled to 8, interlaced files read, no gamma applied.
// buffer_bytes, when given, says how large the pixel buffer of a picture of
// those sides must be (at least its own bytes; the rest is room for the
// caller). False, with nothing allocated, for a file that is not a sound PNG,
// and why in *why if asked; libpng's errors never get past here.
bool decode_png(std::FILE* file, unsigned long long file_size, bool keep_alpha,
                png_picture* picture, std::string* why = nullptr,
                std::size_t (*buffer_bytes)(unsigned width, unsigned height) = nullptr);
