// Dialog fonts for the native backends, from installed font files: Wine's bitmap
// sans serif (fonts-wine) has the classic cell of the 8-point face, 6 x 13 at
// 96 dpi; DejaVu Sans (fonts-dejavu-core) stands in where Wine's is missing.
// Every request gets the sans serif: the demo asks for nothing else.
// Depends on SDL2_ttf.
#include "platform/surface/dialog_font.h"

#include <cstdio>
#include <cstdlib>

namespace surface {

namespace {

struct font_file {
    const char* path;
    bool bitmap;
};

constexpr font_file sans_serif_files[] = {
    {"/usr/share/wine/fonts/sserife.fon", true},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false},
};

// The classic screen: point sizes become pixels at 96 dots per inch.
constexpr int screen_dpi = 96;

// The base units as the classic dialog manager takes them: the width of the
// 52 letters, averaged and rounded, and the font's height.
void measure(dialog_font* font)
{
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(font->font, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height);
    font->base_x = (width / 26 + 1) / 2;
    font->base_y = TTF_FontHeight(font->font);
}

// A bitmap font file holds one face per size; the one whose ascent is nearest
// the requested pixel size is the face for that point size.
TTF_Font* open_bitmap(const char* path, int pixels)
{
    TTF_Font* best = TTF_OpenFontIndex(path, 0, 0);
    if (!best)
        return nullptr;
    const long faces = TTF_FontFaces(best);
    for (long face = 1; face < faces; ++face) {
        TTF_Font* other = TTF_OpenFontIndex(path, 0, face);
        if (!other)
            continue;
        if (std::abs(TTF_FontAscent(other) - pixels) < std::abs(TTF_FontAscent(best) - pixels)) {
            TTF_CloseFont(best);
            best = other;
        } else {
            TTF_CloseFont(other);
        }
    }
    return best;
}

} // namespace

bool open_dialog_font(const dialog_font_request& request, dialog_font* font)
{
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "quiradel: no fonts: %s\n", TTF_GetError());
        return false;
    }
    const int points = request.point_size ? request.point_size : 8;
    const int pixels = (points * screen_dpi + 36) / 72;
    for (const font_file& file : sans_serif_files) {
        TTF_Font* opened = file.bitmap
                               ? open_bitmap(file.path, pixels)
                               : TTF_OpenFontDPI(file.path, points, screen_dpi, screen_dpi);
        if (!opened)
            continue;
        font->font = opened;
        font->bitmap = file.bitmap;
        measure(font);
        return true;
    }
    std::fprintf(stderr, "quiradel: no dialog font (fonts-wine or fonts-dejavu-core)\n");
    return false;
}

void close_dialog_font(dialog_font* font)
{
    if (font->font)
        TTF_CloseFont(font->font);
    font->font = nullptr;
}

int text_width(const dialog_font& font, const std::string& line)
{
    int w = 0, h = 0;
    if (!line.empty())
        TTF_SizeUTF8(font.font, line.c_str(), &w, &h);
    return w;
}

} // namespace surface
