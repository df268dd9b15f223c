/*
 * Encodes a described picture as a PNG file through libpng. Colours given as 0xRRGGBB are split
 * into bytes, row pointers are made into the picture's own storage, and the encoder then writes
 * header, optional chunks and rows. Failures come back as false, with libpng's structures
 * destroyed and the file closed.
 */
#include "tests/resources/png_fixture.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace png_fixture {

// The pixel count is not checked: there must be width * height of them, since write takes the row
// length from the bytes present.
picture rgb(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    picture p;
    p.width = width;
    p.height = height;
    for (std::uint32_t colour : pixels) {
        p.rows.push_back(static_cast<std::uint8_t>(colour >> 16));
        p.rows.push_back(static_cast<std::uint8_t>(colour >> 8));
        p.rows.push_back(static_cast<std::uint8_t>(colour));
    }
    return p;
}

namespace {

// Rows and colours are built by the caller because libpng reports errors by longjmp, which must
// not skip destructors; only plain pointers live here.
bool write_to(std::FILE* file, const picture& p, std::vector<png_bytep>& rows,
              std::vector<png_color>& colours)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // A libpng error in any call below lands here with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height),
                 p.depth, p.colour_type,
                 p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!colours.empty())
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    if (!p.palette_alpha.empty())
        png_set_tRNS(png, info, p.palette_alpha.data(), static_cast<int>(p.palette_alpha.size()),
                     nullptr);
    if (p.gamma != 0)
        png_set_gAMA(png, info, p.gamma);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool write(const std::string& path, const picture& p)
{
    std::vector<png_color> colours;
    for (std::uint32_t colour : p.palette)
        colours.push_back({static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                           static_cast<png_byte>(colour)});
    std::vector<png_bytep> rows;
    // Bytes per row, whatever the depth: 4 bytes over 2 rows give 2, four pixels of 4 bits. The
    // height must not be 0.
    const std::size_t stride = p.rows.size() / static_cast<std::size_t>(p.height);
    for (int y = 0; y < p.height; ++y)
        rows.push_back(const_cast<png_bytep>(p.rows.data()) + stride * static_cast<std::size_t>(y));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = write_to(file, p, rows, colours);
    std::fclose(file);
    return written;
}

} // namespace png_fixture
