/*
 * Lays out a BMP in memory from a description, low bytes first, and puts byte vectors on disk. The
 * file header goes first with its size and pixel offset left zero, then the DIB header, masks,
 * palette and pixels are appended in that order. Both fields are patched once their values are
 * known. Nothing checks the description against itself.
 */
#include "tests/resources/bmp_bytes.h"

#include <fstream>

namespace bmp_bytes {

// Low byte first, bits above 16 dropped: 0x1234 goes out as 34 12.
void put16(bytes* out, std::uint32_t value)
{
    out->push_back(static_cast<std::uint8_t>(value));
    out->push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(bytes* out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void set32(bytes* file, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        (*file)[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bytes file(const dib& d)
{
    bytes out = {'B', 'M'};
    put32(&out, 0);   // file size, below
    put32(&out, 0);
    put32(&out, 0);   // pixel offset, below
    put32(&out, d.header_size);
    if (d.header_size == core_header) {
        put16(&out, static_cast<std::uint32_t>(d.width));
        put16(&out, static_cast<std::uint32_t>(d.height));
        put16(&out, 1);
        put16(&out, d.bits);
    } else {
        put32(&out, static_cast<std::uint32_t>(d.width));
        put32(&out, static_cast<std::uint32_t>(d.height));
        put16(&out, 1);
        put16(&out, d.bits);
        put32(&out, d.compression);
        put32(&out, static_cast<std::uint32_t>(d.pixels.size()));
        put32(&out, 2835);
        put32(&out, 2835);
        put32(&out, d.colours_used);
        put32(&out, 0);
        // Longer headers hold the masks inside themselves: four words, zero where none is given,
        // then zeros up to the header's end, which is 14 + 108 = 122 for a V4 header.
        if (d.header_size > info_header) {
            for (std::size_t i = 0; i < 4; ++i)
                put32(&out, i < d.masks.size() ? d.masks[i] : 0);
            out.resize(14 + d.header_size, 0);
        } else {
            for (std::uint32_t mask : d.masks)
                put32(&out, mask);
        }
    }
    for (std::uint32_t colour : d.palette) {
        out.push_back(static_cast<std::uint8_t>(colour));
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        if (d.header_size != core_header)
            out.push_back(0);
    }
    // Has to run before the pixels are appended, while the size is still the offset at which they
    // start.
    set32(&out, 10, static_cast<std::uint32_t>(out.size()));
    out.insert(out.end(), d.pixels.begin(), d.pixels.end());
    set32(&out, 2, static_cast<std::uint32_t>(out.size()));
    return out;
}

void write(const std::string& path, const bytes& contents)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(contents.data()),
               static_cast<std::streamsize>(contents.size()));
}

} // namespace bmp_bytes
