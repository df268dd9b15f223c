// Fitting a picture to a texture: power-of-two sides, nearest resampling, and
// the 2 x 2 box average that makes each level of a mipmap chain.
#pragma once

#include <cstddef>

// The power of two that a side of the picture becomes: the next one up from
// side, but no more than the largest power of two within max_side.
unsigned texture_side(unsigned side, unsigned max_side);

// The bytes of a picture of pixel_bytes a pixel and every level of its
// mipmap chain below it, down to 1 x 1.
std::size_t mipmap_chain_bytes(unsigned width, unsigned height, unsigned pixel_bytes);

// Nearest resampling of a picture of components bytes per pixel into another
// buffer of to_width x to_height; rows without padding, first row first.
void resample_nearest(const unsigned char* from, unsigned width, unsigned height,
                      unsigned char* to, unsigned to_width, unsigned to_height,
                      unsigned components);

// Halves a picture in place (a side of 1 stays 1), each new pixel the rounded
// average of the 2 x 2 (or 2 x 1) pixels under it; updates *width and *height.
void halve_box(unsigned char* pixels, unsigned* width, unsigned* height, unsigned components);
// The same, into another buffer (the next level of a chain kept whole).
void halve_box(const unsigned char* from, unsigned char* to, unsigned* width, unsigned* height,
               unsigned components);
