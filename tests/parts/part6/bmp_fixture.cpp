/*
 * Builds a whole 24-bit BMP in memory and writes it to disk in one call. The two headers go in
 * first, through little-endian helpers, then the pixel rows in the order given, each padded to the
 * length the format wants. The solid-colour variant only fills a pixel vector and hands it to the
 * general writer.
 */
#include "tests/parts/part6/bmp_fixture.h"

#include <cstdio>

namespace {

// Low byte first, as BMP stores its numbers: 0x1234 becomes 34 12.
void put_u16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

void put_u32(std::vector<std::uint8_t>& out, unsigned value)
{
    put_u16(out, value & 0xffff);
    put_u16(out, value >> 16);
}

} // namespace

bool write_bmp(const std::string& path, int width, int height, const std::vector<bmp_colour>& rows)
{
    // BMP rows take a multiple of four bytes. Width 2 needs 6 bytes and gets (6 + 3) / 4 * 4 = 8;
    // width 4 needs 12 and gets no padding.
    const unsigned row_bytes = (static_cast<unsigned>(width) * 3 + 3) / 4 * 4;
    const unsigned image_bytes = row_bytes * static_cast<unsigned>(height);
    std::vector<std::uint8_t> file;
    file.push_back('B');
    file.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, which is also the offset of the
    // first pixel written below.
    put_u32(file, 54 + image_bytes);
    put_u32(file, 0);
    put_u32(file, 54);
    put_u32(file, 40);                          // BITMAPINFOHEADER
    put_u32(file, static_cast<unsigned>(width));
    put_u32(file, static_cast<unsigned>(height));  // positive: bottom-up
    put_u16(file, 1);
    put_u16(file, 24);
    put_u32(file, 0);                           // BI_RGB
    put_u32(file, image_bytes);
    put_u32(file, 2835);
    put_u32(file, 2835);
    put_u32(file, 0);
    put_u32(file, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // rows must hold at least width * height entries; the index is not checked.
            const bmp_colour& p = rows[static_cast<std::size_t>(y) * width + x];
            file.push_back(p.b);
            file.push_back(p.g);
            file.push_back(p.r);
        }
        for (unsigned pad = static_cast<unsigned>(width) * 3; pad < row_bytes; ++pad)
            file.push_back(0);
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first in the expression so that the file is closed even after a short write,
    // and a failed final flush also returns false.
    return std::fclose(out) == 0 && written;
}

bool write_solid_bmp(const std::string& path, int width, int height, bmp_colour colour)
{
    return write_bmp(path, width, height,
                     std::vector<bmp_colour>(static_cast<std::size_t>(width) * height, colour));
}
