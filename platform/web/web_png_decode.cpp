// The web backend's PNG decoding behind pngBind: the browser has decoded every
// PNG file of the site before the program starts (web_page.js); this finds the
// file's picture by its bytes and hands over its rows, top row first, as RGB
// or RGBA. The browser widens grey and palette pictures and scales 16-bit
// samples to 8 as libpng does here; no gamma or colour profile is applied.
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

EM_JS(void, page_copy_picture, (unsigned char* out, int components), {
    var p = quiradel.found;
    var n = p.width * p.height;
    if (components === 4) {
        HEAPU8.set(p.rgba, out);
    } else {
        for (var i = 0, o = out; i < n; ++i, o += 3) {
            HEAPU8[o] = p.rgba[i * 4];
            HEAPU8[o + 1] = p.rgba[i * 4 + 1];
            HEAPU8[o + 2] = p.rgba[i * 4 + 2];
        }
    }
    quiradel.found = null;
});

} // namespace

bool decode_png(std::FILE* file, unsigned long long file_size, bool keep_alpha,
                png_picture* picture, std::string* why)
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
    const unsigned components = keep_alpha ? 4 : 3;
    std::unique_ptr<unsigned char[]> pixels(
        new (std::nothrow) unsigned char[static_cast<std::size_t>(width) * height * components]);
    if (!pixels)
        return false;
    page_copy_picture(pixels.get(), static_cast<int>(components));
    picture->width = width;
    picture->height = height;
    picture->components = components;
    picture->file_depth = sides[2];
    picture->pixels = std::move(pixels);
    return true;
}
