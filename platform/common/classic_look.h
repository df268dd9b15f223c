// The classic look that every backend paints its dialogs and message boxes in:
// the system colours, the controls' measures, and the small drawing target a
// backend gives the painter (classic_paint.h) to draw on: an SDL surface
// natively, the page's canvas on the web.
#pragma once

#include "platform/common/dialog_manager.h"

#include <cstdint>
#include <string>

namespace classic {

struct rgb {
    std::uint8_t r, g, b;
};

inline bool operator==(rgb a, rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator!=(rgb a, rgb b)
{
    return !(a == b);
}

// The system colours the controls and the window frame are drawn in.
constexpr rgb face{192, 192, 192};
constexpr rgb highlight{255, 255, 255};
constexpr rgb light{223, 223, 223};
constexpr rgb shadow{128, 128, 128};
constexpr rgb dark{0, 0, 0};
constexpr rgb text{0, 0, 0};
constexpr rgb grey_text{128, 128, 128};
constexpr rgb window{255, 255, 255};
constexpr rgb caption{0, 0, 128};          // the active caption bar, and its left end
constexpr rgb caption_fade{16, 132, 208};  // where the page's caption gradient ends
constexpr rgb caption_text{255, 255, 255};

// The icons' colours beside them.
constexpr rgb icon_red{255, 0, 0};
constexpr rgb icon_dark_red{128, 0, 0};
constexpr rgb icon_yellow{255, 255, 0};
constexpr rgb icon_blue{0, 0, 255};
constexpr rgb icon_white{255, 255, 255};
constexpr rgb icon_black{0, 0, 0};

// Sizes of the button images, pixels.
constexpr int check_box_size = 13;
constexpr int radio_size = 12;
constexpr int label_gap = 4;   // from the box or circle to its label

// What the painter draws with, in the target's pixels. Text is the backend's
// own (SDL2_ttf natively, the canvas's fillText on the web), in the dialog's
// font; everything else is filled rectangles.
class target {
public:
    virtual void fill(const dialog::rect& area, rgb colour) = 0;
    // The area shaded from one colour at its left edge to another at its right.
    virtual void gradient(const dialog::rect& area, rgb left, rgb right) = 0;
    // One line with its top left at (x, y); bold for a window's caption.
    virtual void text(const std::string& line, int x, int y, rgb colour, bool bold) = 0;
    virtual int text_width(const std::string& line) = 0;
    virtual int font_height() = 0;
    virtual int font_ascent() = 0;
    // Drawing after this lands inside the area only; null lifts the limit.
    virtual void clip(const dialog::rect* area) = 0;

protected:
    ~target() = default;
};

} // namespace classic
