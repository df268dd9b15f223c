// Writing small BMP files byte by byte, for tests: every header field is the
// test's to choose, so that sound and broken files are made the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bmp_bytes {

using bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t core_header = 12;
constexpr std::uint32_t info_header = 40;
constexpr std::uint32_t v3_header = 56;
constexpr std::uint32_t v4_header = 108;
constexpr std::uint32_t v5_header = 124;

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

struct dib {
    std::uint32_t header_size = info_header;
    std::int32_t width = 0;
    std::int32_t height = 0;   // negative: top-down
    std::uint16_t bits = 24;
    std::uint32_t compression = BI_RGB;
    std::uint32_t colours_used = 0;
    std::vector<std::uint32_t> masks;     // red, green, blue (and alpha), for bit fields
    std::vector<std::uint32_t> palette;   // 0xRRGGBB
    bytes pixels;                         // exactly as stored
};

// The whole file: file header, DIB header, masks after an info header,
// palette (3 bytes an entry after a core header, else 4), then the pixels,
// with the pixel offset and file size filled in.
bytes file(const dib& d);

void put16(bytes* out, std::uint32_t value);
void put32(bytes* out, std::uint32_t value);
// Overwrites a little-endian 32-bit field at an offset.
void set32(bytes* file, std::size_t at, std::uint32_t value);

void write(const std::string& path, const bytes& contents);

} // namespace bmp_bytes
