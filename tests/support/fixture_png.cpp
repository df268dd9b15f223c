/*
 * Writes raw 8-bit rows to a PNG through libpng; once the file is open, success and failure both
 * pass through the same clean-up, so the structs and the file are released either way.
 */
#include "tests/support/fixture_png.h"

#include <png.h>

#include <cstdio>

namespace fixture {

bool write_png(const std::string& path, int width, int height, int channels,
               const std::uint8_t* pixels)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // A libpng error jumps back here with a non-zero value and skips the block; written is then
    // still false, because it is set only after the last write call.
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
        for (int y = 0; y < height; ++y)
            png_write_row(png, pixels + row * static_cast<std::size_t>(y));
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return written;
}

} // namespace fixture
