// PNG writer on libpng: RGB, 8 bits, no interlace, zlib level 6, rows filtered
// with none, sub or up (libpng picks per row), no ancillary chunks at all.
#include "output/picture_files.h"

#include <png.h>

#include <cstdio>

namespace assetgen {

bool write_png(const std::string& path, const image& img, bool upside_down)
{
    const std::vector<unsigned char> bytes = to_rgb8(upside_down ? flip_vertical(img) : img);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 6);
    // Paeth and average rows cost the reader several times what sub and up
    // rows do, and on these pictures save it nothing in size.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = std::size_t(img.width) * 3;
    for (int y = 0; y < img.height; ++y)
        png_write_row(png, bytes.data() + std::size_t(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

} // namespace assetgen
