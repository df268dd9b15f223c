// Tiny Windows BMP files for the tests: 24 bits per pixel, stored bottom-up as
// ordinary BMP files are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct bmp_colour {
    std::uint8_t r, g, b;
};

// rows[0] is the picture's bottom row, the first one the file stores.
bool write_bmp(const std::string& path, int width, int height, const std::vector<bmp_colour>& rows);
bool write_solid_bmp(const std::string& path, int width, int height, bmp_colour colour);
