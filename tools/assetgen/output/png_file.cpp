// PNG writer on libpng: RGB or RGBA, 8 bits, no interlace, no ancillary chunks
// at all, deflated at zlib level 6 with rows filtered none, sub or up (libpng
// picks per row); level 9 would save 4 % more and add a third to the generator's
// time. Paeth and average rows cost the reader several times what sub and up
// rows do and, on these pictures, make the files larger. Noisy pictures (sand,
// stone, water) still pack to about a third; inflating them costs the demo a few
// milliseconds a picture, which the read-ahead takes off a part's load but for
// the opening's when the dialog is answered at once.
#include "output/picture_files.h"

#include "output/file_bytes.h"

#include <png.h>


namespace assetgen {

namespace {

void append(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void no_flush(png_structp) {}

// The whole file in memory; empty if libpng failed.
std::vector<unsigned char> encode(const std::vector<unsigned char>& rows, int width, int height, bool with_alpha)
{
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append, no_flush);
    png_set_compression_level(png, 6);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 with_alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = std::size_t(width) * (with_alpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<unsigned char*>(rows.data()) + std::size_t(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

bool write_png(const std::string& path, const image& img, bool upside_down)
{
    const std::vector<unsigned char> rows = to_rgb8(upside_down ? flip_vertical(img) : img);
    const std::vector<unsigned char> file_bytes = encode(rows, img.width, img.height, false);
    return !file_bytes.empty() && write_file(path, file_bytes);
}

bool write_png(const std::string& path, const image& img, const field& alpha)
{
    const std::vector<unsigned char> file_bytes = encode(to_rgba8(img, alpha), img.width, img.height, true);
    return !file_bytes.empty() && write_file(path, file_bytes);
}

} // namespace assetgen
