// Painting a dialog or a message box onto the page's dialog canvas in the
// classic look: a raised window frame, a dark blue caption with its title and
// close button, the client area of 3-D controls that the dialog manager lays
// out, and for a box its icon and its lines of text.
#pragma once

#include "platform/common/dialog_manager.h"

#include <string>
#include <vector>

namespace web {

// The window around the client area, pixels.
constexpr int frame_width = 4;
constexpr int caption_height = 18;

// What a message box shows besides its buttons.
struct box_text {
    std::vector<std::string> lines;
    UINT icon = 0;      // MB_ICONSTOP, MB_ICONEXCLAMATION, MB_ICONINFORMATION or 0
    int text_x = 0;     // where the text starts in the client area
    int text_y = 0;
};

// The font's base units and line height on the page.
struct font_metrics {
    int base_x, base_y;
    int height, ascent;
};
font_metrics dialog_font();
int text_width(const std::string& text);

// Sizes the canvas to the window around a client area of the dialog's size
// and paints all of it; text is null for a dialog.
void paint_window(const dialog::box& dialog, const std::string& title, const box_text* text);
void hide_window();

} // namespace web
