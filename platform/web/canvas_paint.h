// Painting a dialog or a message box onto the page's dialog canvas in the
// classic look (platform/common/classic_paint.h), in the page's window frame
// (classic::page_frame): a raised frame, a shaded caption with its title and
// close button, the client area of 3-D controls, static text and icons.
#pragma once

#include "platform/common/classic_paint.h"
#include "platform/common/dialog_manager.h"

#include <string>

namespace web {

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
