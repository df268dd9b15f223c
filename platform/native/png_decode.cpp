// PNG decoding on libpng (and zlib under it), one row at a time into a single
// buffer, four bytes a pixel. Every chunk's CRC is checked, so a corrupt file
// fails. libpng's errors come back here by longjmp and are reported as false;
// its warnings are dropped. A picture too large, or larger than its file could
// possibly inflate to, is refused before its buffer is allocated.
// Dependencies: libpng 1.6, zlib.
#include "platform/common/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace {

// libpng's words for what stopped it, kept for the caller.
struct error_words {
    char text[160];
};

[[noreturn]] void quiet_error(png_structp png, png_const_charp message)
{
    if (auto* words = static_cast<error_words*>(png_get_error_ptr(png))) {
        std::strncpy(words->text, message ? message : "", sizeof words->text - 1);
        words->text[sizeof words->text - 1] = '\0';
    }
    png_longjmp(png, 1);
}

void quiet_warning(png_structp, png_const_charp) {}

// Deflate never turns one byte into more than 1032.
constexpr unsigned long long deflate_max_ratio = 1032;

// Everything between the header and the last row. Called under the setjmp
// of decode_png: nothing here may need a destructor.
bool read_rows(png_structp png, png_infop info, unsigned long long file_size, bool keep_alpha,
               std::size_t (*buffer_bytes)(unsigned, unsigned), png_picture* picture,
               error_words* words)
{
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colour = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);

    const unsigned long long pixels = static_cast<unsigned long long>(width) * height;
    const unsigned long long row_bits =
        static_cast<unsigned long long>(width) * png_get_channels(png, info) * depth;
    if (width > png_max_side || height > png_max_side || pixels > png_max_pixels) {
        std::strcpy(words->text, "larger than a picture may be");
        return false;
    }
    if (height * ((row_bits + 7) / 8) > file_size * deflate_max_ratio) {
        std::strcpy(words->text, "larger than its file could hold");
        return false;
    }

    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        if (depth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (depth == 16)
        png_set_scale_16(png);
    if (keep_alpha) {
        if (png_get_valid(png, info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(png);
    } else {
        png_set_strip_alpha(png);
    }
    // An opaque fourth byte where the rows have no alpha (left).
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const unsigned components = keep_alpha ? 4 : 3;
    const std::size_t row = static_cast<std::size_t>(width) * png_pixel_bytes;
    if (png_get_rowbytes(png, info) != row)
        return false;
    const std::size_t bytes = buffer_bytes ? buffer_bytes(width, height) : row * height;
    if (bytes < row * height)
        return false;
    picture->pixels.reset(new (std::nothrow) unsigned char[bytes]);
    if (!picture->pixels)
        return false;
    picture->width = width;
    picture->height = height;
    picture->components = components;
    picture->file_depth = static_cast<unsigned>(depth);

    // An interlaced file fills the same rows once per pass.
    unsigned char* const first = picture->pixels.get();
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, first + row * y, nullptr);
    return true;
}

} // namespace

bool decode_png(std::FILE* file, unsigned long long file_size, bool keep_alpha,
                png_picture* picture, std::string* why,
                std::size_t (*buffer_bytes)(unsigned, unsigned))
{
    error_words words{"not a PNG picture that can be read"};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &words, quiet_error, quiet_warning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        picture->pixels.reset();
        if (why)
            *why = words.text;
        return false;
    }
    png_init_io(png, file);
    // No user limits for libpng: read_rows refuses too large a picture in
    // words of its own, before anything of its size is allocated.
#ifdef PNG_IGNORE_ADLER32
    // Every IDAT chunk's CRC already covers the compressed bytes; zlib's own
    // Adler-32 over the inflated rows only costs time (up to a tenth of it).
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    const bool read = read_rows(png, info, file_size, keep_alpha, buffer_bytes, picture, &words);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        picture->pixels.reset();
        if (why)
            *why = words.text;
    }
    return read;
}
