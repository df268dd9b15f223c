// What the asset tests share: where the generated files are, the table of
// every picture the scenes read, and small readers for the two formats.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace asset_test {

// The build's run directory, where the generator wrote its files.
std::string run_dir();

enum class format { png, bmp };

struct picture_file {
    std::string name;  // relative to the run directory
    format kind;
};

// Test names print the file, not its bytes.
inline void PrintTo(const picture_file& f, std::ostream* os) { *os << f.name; }

// All 67 pictures: part 1's 35, part 3's 3, part 6's 19, part 7's 10.
const std::vector<picture_file>& all_pictures();

// Decoded pictures: 8-bit RGB, rows in the order the file stores them
// (a PNG's top row first, a BMP's first stored row first).
struct picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    // PNG with an alpha channel only: one byte a pixel, not premultiplied.
    std::vector<std::uint8_t> alpha;
    // PNG only: colour type, bit depth, and the names of its chunks.
    int colour_type = -1, bit_depth = -1;
    std::vector<std::string> chunks;
    // BMP only: header fields.
    int bits_per_pixel = 0, compression = -1, stored_height = 0;
    std::uint32_t file_size_field = 0, file_size = 0, pixel_offset = 0;

    const std::uint8_t* at(int x, int y) const { return rgb.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3; }
    int alpha_at(int x, int y) const { return alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    // Mean of the three channels over a rectangle, 0 to 255.
    double mean(int x0, int y0, int w, int h) const;
};

bool read_png(const std::string& path, picture& out, std::string& error);
bool read_bmp(const std::string& path, picture& out, std::string& error);
bool read_picture(const std::string& path, picture& out, std::string& error);

std::vector<std::uint8_t> read_bytes(const std::string& path);

} // namespace asset_test
