// BMP writer: BITMAPFILEHEADER + BITMAPINFOHEADER, 24 bits, BI_RGB, positive
// height (bottom-up), rows padded to 4 bytes (no padding for power-of-two
// widths), 2835 pixels per metre (72 dpi), all fields little-endian.
#include "output/picture_files.h"

#include "output/file_bytes.h"

#include <cstdint>

namespace assetgen {

namespace {

void put16(std::vector<unsigned char>& out, std::uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

} // namespace

bool write_bmp(const std::string& path, const image& img)
{
    const std::vector<unsigned char> rgb8 = to_rgb8(img);
    const std::uint32_t row_bytes = (std::uint32_t(img.width) * 3 + 3) & ~3u;
    const std::uint32_t data_bytes = row_bytes * std::uint32_t(img.height);
    const std::uint32_t header_bytes = 14 + 40;
    std::vector<unsigned char> out;
    out.reserve(header_bytes + data_bytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, header_bytes + data_bytes);  // file size
    put32(out, 0);                          // reserved
    put32(out, header_bytes);               // offset of the pixels
    put32(out, 40);                         // BITMAPINFOHEADER
    put32(out, std::uint32_t(img.width));
    put32(out, std::uint32_t(img.height));  // positive: bottom-up
    put16(out, 1);                          // planes
    put16(out, 24);                         // bits per pixel
    put32(out, 0);                          // BI_RGB
    put32(out, data_bytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);  // colours used
    put32(out, 0);  // important colours
    for (int y = img.height - 1; y >= 0; --y) {
        const unsigned char* row = rgb8.data() + std::size_t(y) * std::size_t(img.width) * 3;
        for (int x = 0; x < img.width; ++x) {
            out.push_back(row[x * 3 + 2]);  // stored blue, green, red
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3 + 0]);
        }
        for (std::uint32_t pad = std::uint32_t(img.width) * 3; pad < row_bytes; ++pad)
            out.push_back(0);
    }
    return write_file(path, out);
}

} // namespace assetgen
