// Writing small PNG files with libpng, for tests: any colour type, depth,
// palette, transparency, interlace and gamma.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace png_fixture {

struct picture {
    int width = 0;
    int height = 0;
    int colour_type = 2;   // PNG_COLOR_TYPE_RGB
    int depth = 8;
    bool interlaced = false;
    std::vector<std::uint8_t> rows;   // as stored: packed below 8 bits, 16-bit big-endian
    std::vector<std::uint32_t> palette;   // 0xRRGGBB
    std::vector<std::uint8_t> palette_alpha;   // tRNS of a palette picture
    double gamma = 0;   // a gAMA chunk when nonzero
};

// An 8-bit RGB picture of 0xRRGGBB pixels, top row first.
picture rgb(int width, int height, const std::vector<std::uint32_t>& pixels);

// Writes the file; false if libpng refused.
bool write(const std::string& path, const picture& p);

} // namespace png_fixture
