// Painting a dialog in the classic look onto a backend's drawing target
// (classic_look.h): its client area of 3-D controls, static text and icons,
// and, where the backend draws the window itself, the window frame around it.
#pragma once

#include "platform/common/classic_look.h"
#include "platform/common/dialog_manager.h"

#include <string>

namespace classic {

// Paints the whole client area (dialog.width x dialog.height) with its top
// left at (x, y) of the target, nothing outside it.
void paint_client(const dialog::box& dialog, target& to, int x, int y);

// A window frame around a client area: two raised bevels, the active caption
// bar with the title in bold and a close button, and a band of face colour
// round the client area. The capture's closing box has a flat bar, the web
// page's windows a shaded one a pixel wider each side.
struct window_frame {
    int border;          // face band from the window's left, right and bottom edge to the client area
    int caption_height;  // the caption bar's height
    rgb caption_right;   // the bar shades from classic::caption at its left to this
    int cross_steps;     // the close button's cross, rows
};

constexpr window_frame capture_frame{3, 18, caption, 6};
constexpr window_frame page_frame{4, 17, caption_fade, 7};

// The client area's top left in the window, and the window's size around a
// client area of the dialog's size.
dialog::rect client_in_window(const dialog::box& dialog, const window_frame& frame);
int window_width(const dialog::box& dialog, const window_frame& frame);
int window_height(const dialog::box& dialog, const window_frame& frame);
// The caption's close button in the window.
dialog::rect close_button_in_window(const dialog::box& dialog, const window_frame& frame);

// Paints the frame and the client area inside it, the window's top left at
// the target's (0, 0).
void paint_window(const dialog::box& dialog, const std::string& title, const window_frame& frame,
                  target& to);

} // namespace classic
