// Drawing a dialog's client area as classic 3-D controls, into a surface.
#pragma once

#include "platform/common/dialog_manager.h"
#include "platform/live/dialog_font.h"

#include <SDL.h>

#include <cstdint>

namespace live {

struct rgb {
    Uint8 r, g, b;
};

// The classic system colours the controls are drawn in.
namespace classic {
constexpr rgb face{192, 192, 192};
constexpr rgb highlight{255, 255, 255};
constexpr rgb light{223, 223, 223};
constexpr rgb shadow{128, 128, 128};
constexpr rgb dark{0, 0, 0};
constexpr rgb text{0, 0, 0};
constexpr rgb grey_text{128, 128, 128};
constexpr rgb window{255, 255, 255};
} // namespace classic

// Sizes of the button images, pixels.
constexpr int check_box_size = 13;
constexpr int radio_size = 12;
constexpr int label_gap = 4;   // from the box or circle to its label

// Paints the whole client area (dialog.width x dialog.height) into the target,
// a surface of at least that size.
void paint_dialog(const dialog::box& dialog, const dialog_font& font, SDL_Surface* target);

// A 32-bit surface of the dialog's size, painted; null where SDL cannot make one.
SDL_Surface* render_dialog(const dialog::box& dialog, const dialog_font& font);

// Paints the client area into an RGBA buffer (width x height pixels, 4 bytes
// each, rows top first, no padding) with its top left corner at (x, y); what
// falls outside the buffer is cut off. A message box over a captured frame is
// drawn this way. False when nothing of it lies inside.
bool paint_dialog_rgba(const dialog::box& dialog, const dialog_font& font, std::uint8_t* rgba,
                       int width, int height, int x, int y);

} // namespace live
