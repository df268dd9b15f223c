// Decoding a PNG file with libpng into 8-bit RGB or RGBA rows, the file's
// first (top) row first.
#pragma once

#include "platform/common/picture_limits.h"

#include <cstdio>
#include <memory>
#include <string>

// The largest picture accepted (picture_limits.h): no side above png_max_side,
// no more than png_max_pixels in all.
constexpr unsigned png_max_side = picture_max_side;
constexpr unsigned long long png_max_pixels = picture_max_pixels;

struct png_picture {
    unsigned width = 0;
    unsigned height = 0;
    unsigned components = 0;   // 3 (RGB) or 4 (RGBA)
    unsigned file_depth = 0;   // bits per sample in the file
    std::unique_ptr<unsigned char[]> pixels;   // width * height * components, no row padding
};

// Reads the whole file from its current position; file_size is its length in
// bytes. keep_alpha false: RGB, any alpha dropped; true: RGBA, opaque where the
// file has no alpha. Grey and palette are widened to RGB, 16-bit samples scaled
// to 8, interlaced files read, no gamma applied. False, with nothing allocated,
// for a file that is not a sound PNG, and why in *why if asked; libpng's
// errors never get past here.
bool decode_png(std::FILE* file, unsigned long long file_size, bool keep_alpha,
                png_picture* picture, std::string* why = nullptr);
