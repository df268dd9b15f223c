// The classic painter on SDL surfaces: rectangles filled with SDL_FillRect,
// text rendered by SDL2_ttf (without smoothing in a bitmap face) and blitted,
// the surface's clip rectangle as the painter's clip.
// Depends on SDL2 and SDL2_ttf.
#include "platform/surface/surface_paint.h"

#include "platform/common/classic_paint.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace surface {

namespace {

// Carries out the classic painter's drawing calls on an SDL surface. The three paint functions at
// the end differ in where the surface comes from; each wraps it with the font in a short-lived
// surface_target, which classic::paint_client then draws through. The target owns neither surface
// nor font, so both must outlive it.
SDL_Rect sdl_rect(const dialog::rect& r)
{
    return {r.x, r.y, r.width, r.height};
}

} // namespace

void surface_target::fill(const dialog::rect& area, classic::rgb c)
{
    if (area.width <= 0 || area.height <= 0)
        return;
    const SDL_Rect r = sdl_rect(area);
    SDL_FillRect(surface_, &r, SDL_MapRGB(surface_->format, c.r, c.g, c.b));
}

void surface_target::gradient(const dialog::rect& area, classic::rgb left, classic::rgb right)
{
    // A single column would make n zero in the division below.
    if (left == right || area.width < 2) {
        fill(area, left);
        return;
    }
    const auto mix = [](int a, int b, int i, int n) {
        // Signed arithmetic lets a channel fall as well as rise: from 10 to 110 over five columns
        // (n = 4) gives 10, 35, 60, 85, 110.
        return static_cast<std::uint8_t>(a + (b - a) * i / n);
    };
    for (int i = 0; i < area.width; ++i) {
        const int n = area.width - 1;
        fill({area.x + i, area.y, 1, area.height},
             {mix(left.r, right.r, i, n), mix(left.g, right.g, i, n), mix(left.b, right.b, i, n)});
    }
}

void surface_target::text(const std::string& line, int x, int y, classic::rgb c, bool bold)
{
    if (line.empty())
        return;
    if (bold)
        TTF_SetFontStyle(font_.font, TTF_STYLE_BOLD);
    const SDL_Color colour{c.r, c.g, c.b, 255};
    SDL_Surface* glyphs = font_.bitmap ? TTF_RenderUTF8_Solid(font_.font, line.c_str(), colour)
                                       : TTF_RenderUTF8_Blended(font_.font, line.c_str(), colour);
    // The style belongs to the shared font, so it is reset before the early return; otherwise a
    // failed rendering would leave later text and measurements bold.
    if (bold)
        TTF_SetFontStyle(font_.font, TTF_STYLE_NORMAL);
    if (!glyphs)
        return;
    SDL_Rect at{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, surface_, &at);
    SDL_FreeSurface(glyphs);
}

int surface_target::text_width(const std::string& line)
{
    // Qualified, because the bare name would find this member and not the free function.
    return surface::text_width(font_, line);
}

int surface_target::font_height()
{
    return TTF_FontHeight(font_.font);
}

int surface_target::font_ascent()
{
    return TTF_FontAscent(font_.font);
}

void surface_target::clip(const dialog::rect* area)
{
    if (area) {
        const SDL_Rect r = sdl_rect(*area);
        SDL_SetClipRect(surface_, &r);
    } else {
        SDL_SetClipRect(surface_, nullptr);
    }
}

void paint_dialog(const dialog::box& dialog, const dialog_font& font, SDL_Surface* target)
{
    surface_target to{target, font};
    classic::paint_client(dialog, to, 0, 0);
}

SDL_Surface* render_dialog(const dialog::box& dialog, const dialog_font& font)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, dialog.width, dialog.height, 32, SDL_PIXELFORMAT_XRGB8888);
    // The caller owns the returned surface and frees it.
    if (surface)
        paint_dialog(dialog, font, surface);
    return surface;
}

bool paint_dialog_rgba(const dialog::box& dialog, const dialog_font& font, std::uint8_t* rgba,
                       int width, int height, int x, int y)
{
    const int left = std::max(x, 0), top = std::max(y, 0);
    // A 300-pixel-wide dialog at x = 500 in a 640-pixel buffer keeps columns 500 to 639; at x =
    // -300, right is 0 and nothing is painted.
    const int right = std::min(x + dialog.width, width), bottom = std::min(y + dialog.height, height);
    if (!rgba || right <= left || bottom <= top)
        return false;
    // The surface borrows the caller's pixels, so painting lands directly in rgba and freeing the
    // surface leaves the buffer alone.
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(rgba, width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
    if (!whole)
        return false;
    surface_target to{whole, font};
    // Gets the unclamped corner, so a dialog partly outside keeps its layout while SDL cuts it at
    // the surface's edges.
    classic::paint_client(dialog, to, x, y);
    SDL_FreeSurface(whole);
    return true;
}

} // namespace surface
