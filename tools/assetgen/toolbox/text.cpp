// Text rendering on SDL2_ttf (FreeType underneath), with the DejaVu fonts.
// SDL_ttf keeps one FreeType library for the process, so every use of it is
// serialised here; fonts are opened once and kept.
#include "toolbox/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace assetgen {

const char* const font_directory = "/usr/share/fonts/truetype/dejavu/";

namespace {

// render_text holds this for its whole run. open_font and glyph take no lock themselves and rely
// on that, while stamp touches no SDL_ttf state and needs none.
std::mutex ttf_lock;

const char* file_of(face f)
{
    switch (f) {
    case face::sans: return "DejaVuSans.ttf";
    case face::sans_bold: return "DejaVuSans-Bold.ttf";
    case face::sans_light: return "DejaVuSans-ExtraLight.ttf";
    case face::sans_condensed: return "DejaVuSansCondensed.ttf";
    case face::serif: return "DejaVuSerif.ttf";
    case face::serif_italic: return "DejaVuSerif-Italic.ttf";
    case face::serif_bold_italic: return "DejaVuSerif-BoldItalic.ttf";
    case face::mono: return "DejaVuSansMono.ttf";
    }
    return "DejaVuSans.ttf";
}

// Call with ttf_lock held, as the table is searched and filled without a lock of its own. Face and
// size form the key, so one face at two sizes is two fonts. A failure ends the process, so callers
// get a usable font and never null.
TTF_Font* open_font(face f, int size)
{
    // Kept open to the end of the process, so the table is never destroyed either.
    static auto& fonts = *new std::map<std::pair<int, int>, TTF_Font*>;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "assetgen: TTF_Init: %s\n", TTF_GetError());
        std::exit(1);
    }
    const auto key = std::make_pair(int(f), size);
    auto it = fonts.find(key);
    if (it != fonts.end())
        return it->second;
    const std::string path = std::string(font_directory) + file_of(f);
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        std::fprintf(stderr, "assetgen: cannot open %s: %s\n", path.c_str(), TTF_GetError());
        std::exit(1);
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts[key] = font;
    return font;
}

// Coverage of one character, from the alpha of a blended rendering.
field glyph(TTF_Font* font, const std::string& ch)
{
    // Opaque white leaves the shape in the alpha alone. When nothing can be rendered, the result
    // has no width but keeps the line's height, so render_text draws nothing for it.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, ch.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s)
        return field(0, TTF_FontHeight(font));
    // The conversion fixes the layout, so that the alpha is the top byte of each 32-bit pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    field out(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by the pitch, which may be wider than the picture; it counts bytes,
        // hence the division by 4.
        const auto* row = static_cast<const Uint32*>(argb->pixels) + std::size_t(y) * std::size_t(argb->pitch / 4);
        for (int x = 0; x < argb->w; ++x)
            out.at(x, y) = float(row[x] >> 24) / 255.0f;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

// Splits UTF-8 into characters.
std::vector<std::string> characters(const std::string& text)
{
    // The lead byte gives the length: 0xe2 starts three bytes. A sequence cut short at the end
    // yields what is left, as substr stops there and i then passes the size.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xf0) n = 4;
        else if (c >= 0xe0) n = 3;
        else if (c >= 0xc0) n = 2;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

field render_text(const text_style& style, const std::string& text)
{
    std::lock_guard<std::mutex> hold(ttf_lock);
    TTF_Font* font = open_font(style.font, style.size_px);
    // From ems to pixels: 0.1 at size 64 adds 6.4 after every character.
    const float extra = style.tracking * float(style.size_px);
    std::vector<std::pair<field, float>> placed;
    float pen = 0.0f, right = 0.0f;
    for (const std::string& ch : characters(text)) {
        int advance = 0;
        TTF_SizeUTF8(font, ch.c_str(), &advance, nullptr);
        if (ch != " ") {
            placed.emplace_back(glyph(font, ch), pen);
            // The right edge follows the drawn glyphs, not the pen, so trailing spaces and
            // tracking add no width.
            right = std::max(right, pen + float(placed.back().first.width));
        }
        pen += float(advance) + extra;
    }
    // The spare columns are one on the left, matched by the + 1 below, and one on the right.
    field out(int(std::ceil(right)) + 2, TTF_FontHeight(font));
    for (const auto& [g, x0] : placed)
        for (int y = 0; y < g.height && y < out.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                // Only the drawing position drops its fraction (pen 10.7 starts at column 11); the
                // pen keeps it, so rounding does not build up along the string.
                float& d = out.at(int(x0) + 1 + x, y);
                d = std::min(1.0f, d + g.at(x, y));
            }
    return out;
}

void stamp(field& dst, const field& src, float cx, float cy, float gain)
{
    // A source 10 wide centred at 50 starts at column 45.
    const int x0 = int(std::lround(cx - float(src.width) * 0.5f));
    const int y0 = int(std::lround(cy - float(src.height) * 0.5f));
    for (int y = 0; y < src.height; ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= dst.height)
            continue;
        for (int x = 0; x < src.width; ++x) {
            const int tx = x0 + x;
            if (tx >= 0 && tx < dst.width)
                dst.at(tx, ty) = std::min(1.0f, dst.at(tx, ty) + src.at(x, y) * gain);
        }
    }
}

} // namespace assetgen
