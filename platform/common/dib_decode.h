// Decoding a Windows BMP file held in memory into the record of dib_reader.h.
#pragma once

#include "platform/common/picture_limits.h"
#include "platform/dib_reader.h"

#include <cstddef>

// The largest picture the decoder accepts (picture_limits.h), so that a few
// lying bytes can never ask for a huge allocation.
constexpr long dib_max_side = picture_max_side;
constexpr long long dib_max_pixels = picture_max_pixels;

// The record (both parts from malloc), rows from the bottom of the picture up,
// or null for anything that is not a sound BMP, with why in *why if asked.
AUX_RGBImageRec* decode_dib(const unsigned char* file, std::size_t size,
                            const char** why = nullptr);
