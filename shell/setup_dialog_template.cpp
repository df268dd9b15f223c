#include "shell/setup_dialog_template.h"

#include "shell/setup_dialog.h"

namespace {

constexpr DWORD child = WS_CHILD | WS_VISIBLE;
constexpr int no_id = -1;  // group boxes are never addressed

// Template order is tab and grouping order: a WS_GROUP item starts a group
// that runs to the next one, so the checkbox belongs to the resolution group.
constexpr dialog_item_template setup_items[] = {
    // help, ex style, style,                                    x,   y,  cx, cy, id,           class,        text
    {0, 0, child | BS_DEFPUSHBUTTON | WS_TABSTOP,                7, 101,  65, 14, IDOK,          button_class, "Let's GO!"},
    {0, 0, child | BS_PUSHBUTTON | WS_TABSTOP,                  75, 101,  40, 14, IDCANCEL,      button_class, "Huh?"},
    {0, 0, child | BS_GROUPBOX | WS_GROUP,                       7,   7, 108, 34, no_id,         button_class, "Colors"},
    {0, 0, child | BS_AUTORADIOBUTTON,                          14,  18,  38, 10, id_depth_16,   button_class, "16 bpp"},
    {0, 0, child | BS_AUTORADIOBUTTON | WS_DISABLED,            14,  28,  81, 10, id_depth_32,   button_class, "32 bpp (wait for final)"},
    {0, 0, child | BS_GROUPBOX | WS_GROUP,                       7,  44, 108, 44, no_id,         button_class, "Resolution"},
    {0, 0, child | BS_AUTORADIOBUTTON,                          13,  55,  43, 10, id_640x480,    button_class, "640x480"},
    {0, 0, child | BS_AUTORADIOBUTTON,                          13,  64,  43, 10, id_800x600,    button_class, "800x600"},
    {0, 0, child | BS_AUTORADIOBUTTON,                          13,  73,  47, 10, id_1024x768,   button_class, "1024x768"},
    {0, 0, child | BS_AUTOCHECKBOX | WS_TABSTOP,                 7,  90, 106, 10, id_fullscreen, button_class, "&Fullscreen (alt+enter toggles)"},
};

} // namespace

// No WS_SYSMENU: the caption has no system menu and no close box.
const dialog_template setup_dialog_template = {
    language_english_us,
    0,
    WS_EX_TOOLWINDOW,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_SETFOREGROUND | DS_CENTER |
        DS_CENTERMOUSE | DS_ABSALIGN | DS_NOFAILCREATE,
    0, 0, 130, 122,
    nullptr,
    nullptr,
    "q u i r a d e l b y v e k",
    {8, 0, 0, 1, "MS Sans Serif"},
    setup_items,
    sizeof setup_items / sizeof setup_items[0],
};
