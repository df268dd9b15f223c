// A picture file's sides from its first bytes, before anything is decoded:
// what the read-ahead charges to the texture budget before it decodes.
#pragma once

#include <cstdio>

// The sides that a PNG's IHDR or a BMP's header gives, read from the start of
// the open file, which is left at its start; false when the first bytes are
// not such a header. The decoder checks the rest.
bool png_file_sides(std::FILE* file, unsigned long long* width, unsigned long long* height);
bool bmp_file_sides(std::FILE* file, unsigned long long* width, unsigned long long* height);
