#include "tools/capture/closing_box.h"

#include "platform/common/message_box.h"
#include "platform/live/dialog_font.h"
#include "platform/live/dialog_paint.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace {

// The classic window around the box: two bevels and a band of face colour,
// then the active caption bar with the title in bold white and a close button.
constexpr int border = 3;
constexpr int caption_height = 18;
constexpr live::rgb caption_colour{0, 0, 128};
constexpr live::rgb caption_text{255, 255, 255};

struct surface_painter {
    SDL_Surface* target;

    void fill(int x, int y, int w, int h, live::rgb c) const
    {
        SDL_Rect area{x, y, w, h};
        SDL_FillRect(target, &area, SDL_MapRGB(target->format, c.r, c.g, c.b));
    }
    void bevel(int x, int y, int w, int h, live::rgb top_left, live::rgb bottom_right) const
    {
        fill(x, y, w - 1, 1, top_left);
        fill(x, y, 1, h - 1, top_left);
        fill(x, y + h - 1, w, 1, bottom_right);
        fill(x + w - 1, y, 1, h, bottom_right);
    }
    // A raised frame as the classic look draws windows and buttons.
    void raised(int x, int y, int w, int h) const
    {
        bevel(x, y, w, h, live::classic::light, live::classic::dark);
        bevel(x + 1, y + 1, w - 2, h - 2, live::classic::highlight, live::classic::shadow);
    }
};

void paint_close_button(const surface_painter& p, int x, int y)
{
    constexpr int w = 16, h = 14;
    p.fill(x, y, w, h, live::classic::face);
    p.bevel(x, y, w, h, live::classic::highlight, live::classic::dark);
    p.bevel(x + 1, y + 1, w - 2, h - 2, live::classic::light, live::classic::shadow);
    // The cross: two strokes two pixels wide.
    for (int i = 0; i < 6; ++i) {
        p.fill(x + 4 + i, y + 3 + i, 2, 1, live::classic::text);
        p.fill(x + 10 - i, y + 3 + i, 2, 1, live::classic::text);
    }
}

void paint_caption(const surface_painter& p, const live::dialog_font& font, const char* caption,
                   int width)
{
    p.fill(border, border, width - 2 * border, caption_height, caption_colour);
    if (caption && *caption) {
        TTF_SetFontStyle(font.font, TTF_STYLE_BOLD);
        const SDL_Color white{caption_text.r, caption_text.g, caption_text.b, 255};
        SDL_Surface* glyphs = font.bitmap ? TTF_RenderUTF8_Solid(font.font, caption, white)
                                          : TTF_RenderUTF8_Blended(font.font, caption, white);
        TTF_SetFontStyle(font.font, TTF_STYLE_NORMAL);
        if (glyphs) {
            SDL_Rect where{border + 3, border + (caption_height - glyphs->h) / 2, glyphs->w, glyphs->h};
            SDL_Rect clip{border, border, width - 2 * border - 20, caption_height};
            SDL_SetClipRect(p.target, &clip);
            SDL_BlitSurface(glyphs, nullptr, p.target, &where);
            SDL_SetClipRect(p.target, nullptr);
            SDL_FreeSurface(glyphs);
        }
    }
    paint_close_button(p, width - border - 2 - 16, border + 2);
}

} // namespace

bool paint_message_box(const char* caption, const char* text, UINT type, int screen_width,
                       box_picture* out, std::string* error)
{
    live::dialog_font font;
    if (!live::open_dialog_font(live::message_box_font, &font)) {
        *error = "no font for the closing box is installed";
        return false;
    }
    message_box::layout layout;
    message_box::lay_out(layout, text, caption, type, font.base_x, font.base_y,
                         [&font](const std::string& line) { return live::text_width(font, line); },
                         message_box::wrap_width_on_screen(screen_width));
    dialog::box box;
    dialog::create(box, layout.dialog, message_box::message_box_proc, font.base_x, font.base_y);
    dialog::initialize(box, 0);

    out->width = box.width + 2 * border;
    out->height = box.height + 2 * border + caption_height + 1;
    out->rgba.assign(static_cast<std::size_t>(out->width) * out->height * 4, 255);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(out->rgba.data(), out->width, out->height,
                                                            32, out->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!whole) {
        live::close_dialog_font(&font);
        *error = std::string("cannot paint the closing box: ") + SDL_GetError();
        return false;
    }
    const surface_painter p{whole};
    p.fill(0, 0, out->width, out->height, live::classic::face);
    p.raised(0, 0, out->width, out->height);
    paint_caption(p, font, caption, out->width);
    SDL_FreeSurface(whole);
    live::paint_dialog_rgba(box, font, out->rgba.data(), out->width, out->height, border,
                            border + caption_height + 1);
    live::close_dialog_font(&font);
    return true;
}

void lay_box_over(const box_picture& box, double scale, std::uint8_t* frame, int width, int height)
{
    const int w = static_cast<int>(std::lround(box.width * scale));
    const int h = static_cast<int>(std::lround(box.height * scale));
    const int left = (width - w) / 2;
    const int top = (height - h) / 2;
    // Each pixel of the frame under the box takes the box's colour at its
    // centre, interpolated between the four nearest box pixels.
    for (int y = std::max(0, top); y < std::min(height, top + h); ++y) {
        const double by = std::clamp((y - top + 0.5) / scale - 0.5, 0.0, box.height - 1.0);
        const int y0 = static_cast<int>(by);
        const int y1 = std::min(y0 + 1, box.height - 1);
        const double fy = by - y0;
        for (int x = std::max(0, left); x < std::min(width, left + w); ++x) {
            const double bx = std::clamp((x - left + 0.5) / scale - 0.5, 0.0, box.width - 1.0);
            const int x0 = static_cast<int>(bx);
            const int x1 = std::min(x0 + 1, box.width - 1);
            const double fx = bx - x0;
            std::uint8_t* to = frame + (static_cast<std::size_t>(y) * width + x) * 4;
            for (int c = 0; c < 3; ++c) {
                const auto at = [&](int px, int py) {
                    return box.rgba[(static_cast<std::size_t>(py) * box.width + px) * 4 + c];
                };
                const double top_row = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
                const double bottom_row = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
                to[c] = static_cast<std::uint8_t>(std::lround(top_row * (1 - fy) + bottom_row * fy));
            }
            to[3] = 255;
        }
    }
}
