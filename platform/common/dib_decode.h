// Decoding a Windows BMP file held in memory into the record of dib_reader.h.
#pragma once

#include "platform/dib_reader.h"

#include <cstddef>

// The largest picture the decoder accepts: no side above dib_max_side pixels and
// no more than dib_max_pixels in all (a 192 MB record), so that a few lying
// bytes can never ask for a huge allocation.
constexpr long dib_max_side = 32768;
constexpr long long dib_max_pixels = 1LL << 26;

// The record (both parts from malloc), rows from the bottom of the picture up,
// or null for anything that is not a sound BMP.
AUX_RGBImageRec* decode_dib(const unsigned char* file, std::size_t size);
