/*
 * Paints a message box into an RGBA picture off screen, and blends such a picture over the middle
 * of a frame. paint_message_box measures the text with an opened font, lays out the dialog, then
 * paints it through an SDL surface wrapped around the picture's own bytes. lay_box_over needs only
 * the finished picture, a scale and the frame.
 */
#include "tools/capture/closing_box.h"

#include "platform/common/classic_paint.h"
#include "platform/common/message_box.h"
#include "platform/surface/dialog_font.h"
#include "platform/surface/surface_paint.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

bool paint_message_box(const char* caption, const char* text, UINT type, int screen_width,
                       box_picture* out, std::string* error)
{
    surface::dialog_font font;
    if (!surface::open_dialog_font(surface::message_box_font, &font)) {
        *error = "no font for the closing box is installed";
        return false;
    }
    message_box::layout layout;
    // The line widths come from the same font that later paints the text, so the font has to stay
    // open from here until paint_window is done.
    message_box::lay_out(layout, text, caption, type, font.base_x, font.base_y,
                         [&font](const std::string& line) { return surface::text_width(font, line); },
                         message_box::wrap_width_on_screen(screen_width));
    dialog::box box;
    dialog::create(box, layout.dialog, message_box::message_box_proc, font.base_x, font.base_y);
    dialog::initialize(box, 0);

    out->width = classic::window_width(box, classic::capture_frame);
    out->height = classic::window_height(box, classic::capture_frame);
    // The surface made next borrows these bytes instead of copying them, so the vector must not be
    // resized before the surface is freed.
    out->rgba.assign(static_cast<std::size_t>(out->width) * out->height * 4, 255);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(out->rgba.data(), out->width, out->height,
                                                            32, out->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!whole) {
        surface::close_dialog_font(&font);
        *error = std::string("cannot paint the closing box: ") + SDL_GetError();
        return false;
    }
    surface::surface_target to{whole, font};
    classic::paint_window(box, layout.caption, classic::capture_frame, to);
    // Frees only SDL's surface; the painted pixels stay in out->rgba.
    SDL_FreeSurface(whole);
    surface::close_dialog_font(&font);
    return true;
}

// A box larger than the frame gets a negative left or top, and the loops' limits then cut it at
// the frame's edges.
void lay_box_over(const box_picture& box, double scale, std::uint8_t* frame, int width, int height)
{
    const int w = static_cast<int>(std::lround(box.width * scale));
    const int h = static_cast<int>(std::lround(box.height * scale));
    const int left = (width - w) / 2;
    const int top = (height - h) / 2;
    // Each pixel of the frame under the box takes the box's colour at its
    // centre, interpolated between the four nearest box pixels.
    for (int y = std::max(0, top); y < std::min(height, top + h); ++y) {
        // At scale 2 the box's row 1 maps to (1.5 / 2) - 0.5 = 0.25: row 0 with a quarter of row
        // 1. Row 0 maps to -0.25 and is clamped to 0, so the edges repeat the outermost pixels.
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
