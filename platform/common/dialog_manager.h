// The dialog manager's rules, apart from any window system: a dialog made from
// its template, laid out in pixels from the font's base units, and driven by
// keyboard and mouse events in client pixels. It sends WM_INITDIALOG and
// WM_COMMAND to the dialog procedure as Windows does, answers the procedure's
// EndDialog, SendDlgItemMessageA (BM_SETCHECK, BM_GETCHECK) and SetWindowPos,
// and keeps the state a painter draws from. The live backend puts an SDL
// window around it; tests drive it with synthetic events.
//
// Controls: buttons of the predefined class (push, default push, auto check
// box, auto radio button, group box) and static controls (text, taken as it
// is and broken into lines at '\n', and icons named by their text). Rules: a click is press and release on
// the same enabled control; Space presses and releases the focused button;
// Tab and Shift+Tab move among enabled tab stops; the arrow keys move inside
// the focused control's group (a WS_GROUP item starts a group) and check the
// auto radio button they land on; Enter clicks the focused push button or else
// the default one; Escape and closing the window send IDCANCEL; a mnemonic
// letter, with or without Alt, clicks its control. Disabled controls are inert.
// A focused push button is the default one while it has the focus.
// Not here: other window classes, owner-drawn and three-state buttons; a
// static text does not wrap by itself (message_box.h wraps it beforehand).
#pragma once

#include "platform/dialog_template.h"

#include <string>
#include <vector>

namespace dialog {

struct rect {
    int x, y, width, height;
    bool contains(int px, int py) const
    {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

enum class kind { push_button, check_box, radio_button, group_box, static_text, icon };

struct control {
    int id;
    kind type;
    DWORD style;
    bool default_style;   // BS_DEFPUSHBUTTON in the template
    std::string text;     // as drawn: '&' marks removed
    int mnemonic_index;   // index in text of the underlined letter, or -1
    rect area;            // client pixels
    WPARAM check;         // BST_UNCHECKED or BST_CHECKED
};

struct box {
    box() = default;
    box(const box&) = delete;
    box& operator=(const box&) = delete;
    ~box();

    const dialog_template* source = nullptr;
    DLGPROC procedure = nullptr;
    int base_x = 0, base_y = 0;   // the font's average character width and height
    int width = 0, height = 0;    // client area, pixels
    std::vector<control> controls;

    int focus = -1;             // focused control, or -1
    int pressed = -1;           // control held down by the mouse or Space, or -1
    bool held_by_mouse = false;
    bool looks_pressed = false; // held, and the mouse (if it holds) is over it

    bool ended = false;
    INT_PTR result = 0;

    bool moved = false;         // SetWindowPos gave a place
    int x = 0, y = 0;           // that place: the window's top left, screen pixels
    bool topmost = false;

    bool changed = true;        // something to draw since the last painting
};

// A dialog unit in pixels, rounded as the classic dialog manager rounds.
int mul_div(int value, int numerator, int denominator);

// Lays the dialog out and makes its handle known; nothing is sent yet.
void create(box& dialog, const dialog_template& source, DLGPROC procedure, int base_x, int base_y);
// Sends WM_INITDIALOG; focuses the first tab stop if the procedure asks for it.
void initialize(box& dialog, LPARAM param);

HWND handle_of(box& dialog);
// The open dialog behind a handle, or null for any other window.
box* box_of(HWND handle);

control* find(box& dialog, int id);
// Id of the push button that Enter would click now, or 0.
int default_button_id(const box& dialog);
// Id of the focused control, or 0 when nothing has the focus.
int focused_id(const box& dialog);
bool enabled(const control& item);

// Events, in client pixels and virtual-key codes.
void key_down(box& dialog, WPARAM key, bool shift, bool alt);
void key_up(box& dialog, WPARAM key);
void mouse_down(box& dialog, int x, int y);
void mouse_move(box& dialog, int x, int y);
void mouse_up(box& dialog, int x, int y);
// The window manager's close: WM_CLOSE to the procedure, then IDCANCEL.
void close_request(box& dialog);
// The window lost the focus or the mouse: a held button comes back up unclicked.
void cancel_mode(box& dialog);

// What the procedure's calls do to an open dialog.
void end(box& dialog, INT_PTR result);
LRESULT item_message(box& dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);
void place(box& dialog, HWND insert_after, int x, int y, UINT flags);

} // namespace dialog
