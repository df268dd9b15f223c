// The web backend's PNG decoding behind pngBind: the browser decodes every
// PNG file of the site once it has arrived, before the demo may open it
// (web_files.js); this finds the file's picture by the file (the node the page
// wrote it to, and its size), so that a part's init neither reads nor hashes
// the file again, and hands over its rows, top row first, four bytes a pixel
// (alpha 255 in solid mode). The browser widens grey and palette
// pictures and scales 16-bit samples to 8 as libpng does here; no gamma or
// colour profile is applied.
// A file the browser could not decode is not a sound PNG.
// Depends on Emscripten (EM_JS).
#include "platform/common/png_decode.h"

#include <emscripten.h>

#include <new>

#include <sys/stat.h>

namespace {

EM_JS(int, page_find_picture, (double node, double size, unsigned* sides), {
    var p = quiradel.pictures.get(node + ':' + size);
    if (!p) return 0;
    HEAPU32[sides >> 2] = p.width;
    HEAPU32[(sides >> 2) + 1] = p.height;
    HEAPU32[(sides >> 2) + 2] = p.depth;
    quiradel.found = p;
    return 1;
});

EM_JS(void, page_copy_picture, (unsigned char* out), {
    HEAPU8.set(quiradel.found.rgba, out);
    quiradel.found = null;
});

} // namespace

bool decode_png(std::FILE* file, unsigned long long file_size, bool keep_alpha,
                png_picture* picture, std::string* why,
                std::size_t (*buffer_bytes)(unsigned width, unsigned height))
{
    if (why)
        *why = "not a picture the browser decodes";
    struct stat status {};
    if (file_size < 8 || file_size > (1ULL << 30) || fstat(fileno(file), &status) != 0 ||
        static_cast<unsigned long long>(status.st_size) != file_size)
        return false;
    unsigned sides[3] = {};
    if (!page_find_picture(static_cast<double>(status.st_ino), static_cast<double>(status.st_size), sides))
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
    page_copy_picture(pixels.get());
    if (!keep_alpha)
        for (std::size_t at = 3; at < own; at += png_pixel_bytes)
            pixels[at] = 255;
    picture->width = width;
    picture->height = height;
    picture->components = keep_alpha ? 4 : 3;
    picture->file_depth = sides[2];
    picture->pixels = std::move(pixels);
    return true;
}
