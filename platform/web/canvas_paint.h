// Painting a dialog or a message box onto the page's dialog canvas in the
// classic look: a raised window frame, a dark blue caption with its title and
// close button, the client area of 3-D controls that the dialog manager lays
// out, static text and icons among them.
#pragma once

#include "platform/common/dialog_manager.h"

#include <string>
#include <vector>

namespace web {

// The window around the client area, pixels.
constexpr int frame_width = 4;
constexpr int caption_height = 18;

// The font's base units and line height on the page.
struct font_metrics {
    int base_x, base_y;
    int height, ascent;
};
font_metrics dialog_font();
int text_width(const std::string& text);

// Sizes the canvas to the window around a client area of the dialog's size
// and paints all of it.
void paint_window(const dialog::box& dialog, const std::string& title);
void hide_window();

} // namespace web
