// MessageBoxA as a dialog: the classic message box laid out as a dialog
// template for the dialog manager (dialog_manager.h), with its procedure.
//
// The box: the style's icon (exclamation, stop or information) at the upper left, the text
// beside it broken into lines at '\n' and wrapped between words to a width
// the caller gives, the buttons of the style in a centred row below, the first
// the default one and focused. The caption is the window's title.
// Buttons: MB_OK gives "OK"; MB_YESNO gives "&Yes" and "&No" (Y and N click
// them). Any other button set is shown as MB_OK.
// Answers: the button's id. Escape and the window's close (IDCANCEL to the
// procedure) give what a closed box answers: Cancel where the box has it,
// else No, else OK, so a closed question is never a Yes.
// Every box is topmost, so that it stays above a fullscreen demo window.
// Depends on nothing but the dialog manager.
#pragma once

#include "platform/common/dialog_manager.h"
#include "platform/dialog_template.h"

#include <functional>
#include <string>
#include <vector>

namespace message_box {

// Pixel width of a line of text in the box's font.
using text_width = std::function<int(const std::string&)>;

// The lines a text shows as, none wider than max_width where its words allow:
// each '\n' starts a line, and a line breaks at the last blank that fits. A
// single word wider than the limit stays whole on a line of its own.
std::vector<std::string> wrap(const std::string& text, int max_width, const text_width& width);

// Long lines wrap at five eighths of the screen's width, as the classic box's do.
inline int wrap_width_on_screen(int screen_width)
{
    return screen_width * 5 / 8 > 240 ? screen_width * 5 / 8 : 240;
}

// Icon names as the icon control's text gives them.
constexpr const char* icon_exclamation = "exclamation";
constexpr const char* icon_stop = "stop";
constexpr const char* icon_information = "information";
constexpr int icon_pixels = 32;

// A box's template and the strings it points into.
struct layout {
    layout() = default;
    layout(const layout&) = delete;
    layout& operator=(const layout&) = delete;

    std::string caption;
    std::string lines;       // the wrapped text, lines joined by '\n'
    std::vector<dialog_item_template> items;
    dialog_template dialog{};
};

// Lays out the box for a font with the given base units (average character
// width, line height in pixels); text lines wrap at wrap_width pixels.
void lay_out(layout& box, const char* text, const char* caption, UINT type, int base_x,
             int base_y, const text_width& width, int wrap_width);

// The answer a closed box gives (see above).
int closed_answer(dialog::box& box);

// The box's dialog procedure.
INT_PTR message_box_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace message_box
