// The web backend's PNG decoding behind pngBind: the browser has decoded every
// PNG file of the site before the program starts (web_page.js); this finds the
// file's picture by its bytes and hands over its rows, top row first, four
// bytes a pixel (alpha 255 in solid mode). The browser widens grey and palette
// pictures and scales 16-bit samples to 8 as libpng does here; no gamma or
// colour profile is applied.
// A file the browser could not decode is not a sound PNG.
// Depends on Emscripten (EM_JS).
#include "platform/common/png_decode.h"

#include <emscripten.h>

#include <new>
#include <vector>

namespace {

EM_JS(int, page_find_picture, (const unsigned char* bytes, int length, unsigned* sides), {
    var key = quiradel.fnv(HEAPU8.subarray(bytes, bytes + length));
    var p = quiradel.pictures.get(key);
    if (!p) return 0;
    HEAPU32[sides >> 2] = p.width;
    HEAPU32[(sides >> 2) + 1] = p.height;
    HEAPU32[(sides >> 2) + 2] = p.depth;
    quiradel.found = p;
    return 1;
});

EM_JS(void, page_copy_picture, (unsigned char* out, int keep_alpha), {
    var p = quiradel.found;
    HEAPU8.set(p.rgba, out);
    if (!keep_alpha) {
        var n = p.width * p.height;
        for (var i = 0, o = out + 3; i < n; ++i, o += 4)
            HEAPU8[o] = 255;
    }
    quiradel.found = null;
});

} // namespace

bool decode_png(std::FILE* file, unsigned long long file_size, bool keep_alpha,
                png_picture* picture, std::string* why,
                std::size_t (*buffer_bytes)(unsigned width, unsigned height))
{
    if (why)
        *why = "not a picture the browser decodes";
    if (file_size < 8 || file_size > (1ULL << 30))
        return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(file_size));
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return false;
    unsigned sides[3] = {};
    if (!page_find_picture(bytes.data(), static_cast<int>(bytes.size()), sides))
        return false;
    const unsigned width = sides[0];
    const unsigned height = sides[1];
    if (width == 0 || height == 0 || width > png_max_side || height > png_max_side ||
        static_cast<unsigned long long>(width) * height > png_max_pixels)
        return false;
    const std::size_t own = static_cast<std::size_t>(width) * height * png_pixel_bytes;
    const std::size_t buffer = buffer_bytes ? buffer_bytes(width, height) : own;
    if (buffer < own)
        return false;
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[buffer]);
    if (!pixels)
        return false;
    page_copy_picture(pixels.get(), keep_alpha ? 1 : 0);
    picture->width = width;
    picture->height = height;
    picture->components = keep_alpha ? 4 : 3;
    picture->file_depth = sides[2];
    picture->pixels = std::move(pixels);
    return true;
}
