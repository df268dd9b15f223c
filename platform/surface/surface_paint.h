// The classic painter's drawing target (platform/common/classic_look.h) on an
// SDL surface, lettered with SDL2_ttf: the live backend's dialogs and message
// boxes, and the capture's closing box over its frames.
#pragma once

#include "platform/common/classic_look.h"
#include "platform/common/dialog_manager.h"
#include "platform/surface/dialog_font.h"

#include <SDL.h>

#include <cstdint>

namespace surface {

class surface_target final : public classic::target {
public:
    surface_target(SDL_Surface* surface, const dialog_font& font) : surface_(surface), font_(font) {}

    void fill(const dialog::rect& area, classic::rgb colour) override;
    void gradient(const dialog::rect& area, classic::rgb left, classic::rgb right) override;
    void text(const std::string& line, int x, int y, classic::rgb colour, bool bold) override;
    int text_width(const std::string& line) override;
    int font_height() override;
    int font_ascent() override;
    void clip(const dialog::rect* area) override;

private:
    SDL_Surface* surface_;
    const dialog_font& font_;
};

// Paints the whole client area (dialog.width x dialog.height) into the target,
// a surface of at least that size.
void paint_dialog(const dialog::box& dialog, const dialog_font& font, SDL_Surface* target);

// A 32-bit surface of the dialog's size, painted; null where SDL cannot make one.
SDL_Surface* render_dialog(const dialog::box& dialog, const dialog_font& font);

// Paints the client area into an RGBA buffer (width x height pixels, 4 bytes
// each, rows top first, no padding) with its top left corner at (x, y); what
// falls outside the buffer is cut off. False when nothing of it lies inside.
bool paint_dialog_rgba(const dialog::box& dialog, const dialog_font& font, std::uint8_t* rgba,
                       int width, int height, int x, int y);

} // namespace surface
