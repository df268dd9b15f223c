// Reading a whole BMP file into the record of dib_reader.h.
#pragma once

#include "platform/dib_reader.h"

#include <cstdio>

// The rest of an open file of `size` bytes (more than 0), decoded
// (dib_decode.h); null for a file that is not a sound BMP or that cannot be
// read, with why in *why.
AUX_RGBImageRec* read_dib_file(std::FILE* file, long long size, const char** why);
