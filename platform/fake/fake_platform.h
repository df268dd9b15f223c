// The fake backend's controls, for unit tests of the shell, the framework and
// the music: a scripted clock, scripted messages and message-box answers, any
// single call made to fail, and every call recorded in order.
//
// Calls are recorded as their name followed by the arguments that tell cases
// apart, e.g. "ReleaseDC(window, dc)", "ChangeDisplaySettingsA(800x600x16, 4)" or
// "DispatchMessageA(256, 27)" (message, wParam); a clock read is "timeGetTime".
// PeekMessageA is kept only in the peeks record below. Handles print as
// "window", "dc", "rc", "icon" and "cursor" (null as "null"). Calls whose
// structures or handles the strings leave out are also kept whole, field by
// field, in the records below.
//
// GL: the fake has no context; GL calls made without one do nothing.
#pragma once

#include "platform/win32_types.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace fake {

// Thrown by ExitProcess, so that a test can watch the process "end".
struct process_exit {
    UINT code;
};

struct message_box_record {
    std::string text;
    std::string caption;
    UINT style;
    HWND owner = nullptr;
};

// ChangeDisplaySettingsA's arguments; a null mode is kept as has_mode false.
struct display_change_record {
    bool has_mode;
    DEVMODEA mode;
    DWORD flags;
};

// CreateWindowExA's arguments, every one.
struct window_record {
    DWORD ex_style;
    std::string class_name;
    std::string title;
    DWORD style;
    int x, y, width, height;
    HWND parent;
    HMENU menu;
    HINSTANCE instance;
    void* param;
};

// DialogBoxParamA's arguments, every one.
struct dialog_box_record {
    HINSTANCE instance;
    LPCSTR template_name;
    HWND owner;
    DLGPROC procedure;
    LPARAM param;
};

// LoadIconA's or LoadCursorA's arguments.
struct stock_load_record {
    HINSTANCE instance;
    LPCSTR name;
};

// PeekMessageA's filter and flags.
struct peek_record {
    HWND window;
    UINT first;
    UINT last;
    UINT remove;
};

// A pixel-format descriptor as ChoosePixelFormat or SetPixelFormat was given it.
struct pixel_format_record {
    std::string call;     // "ChoosePixelFormat" or "SetPixelFormat"
    int format;           // SetPixelFormat's format; 0 for ChoosePixelFormat
    PIXELFORMATDESCRIPTOR descriptor;
};

struct state {
    std::vector<std::string> calls;
    std::vector<std::string> failing;          // names of calls that fail
    DWORD clock = 0;                            // what timeGetTime returns next
    DWORD clock_step = 0;                       // added after every reading
    // Runs before each call is recorded, with the call's text: a test may put
    // records of its own (the sound library's, say) in order around it.
    std::function<void(const std::string&)> on_call;
    std::deque<MSG> messages;                   // what PeekMessageA finds, in order
    std::function<void()> on_empty_queue;       // runs when PeekMessageA finds nothing
    std::deque<int> message_box_answers;        // answers in order; IDOK/IDYES when empty
    std::vector<message_box_record> message_boxes;
    std::vector<MSG> dispatched;                // every message given to a procedure
    // The dialog's "viewer": called with the dialog handle once WM_INITDIALOG
    // has been handled; it may send commands through fake::send_command.
    std::function<void(HWND)> dialog_viewer;
    DEVMODEA current_mode{};                    // what EnumDisplaySettingsA reports
    std::vector<std::pair<int, int>> offered_modes{{640, 480}, {800, 600}, {1024, 768}};
    int cursor_count = 0;                       // ShowCursor's display count
    bool display_changed = false;
    INT_PTR dialog_result = 0;
    bool dialog_ended = false;
    std::vector<std::pair<int, WPARAM>> dialog_checks;  // control id, BM_SETCHECK state
    int dialog_x = 0, dialog_y = 0;
    bool dialog_topmost = false;

    // Every structure and handle given, call by call.
    std::vector<WNDCLASSA> registered_classes;
    std::vector<stock_load_record> icon_loads;
    std::vector<stock_load_record> cursor_loads;
    std::vector<display_change_record> display_changes;
    std::vector<window_record> windows;
    std::vector<dialog_box_record> dialog_boxes;
    std::vector<peek_record> peeks;
    std::vector<pixel_format_record> pixel_formats;
    std::vector<MSG> translated;                // every message given to TranslateMessage
    int chosen_format = 1;                      // what ChoosePixelFormat returns on success
    LRESULT default_result = 0;                 // what DefWindowProcA returns
};

// The handles LoadIconA and LoadCursorA give.
HICON loaded_icon();
HCURSOR loaded_cursor();

// The one fake process's state; reset() gives a fresh one.
state& current();
void reset();

// Makes every call of the named function fail from now on.
void fail(const std::string& function);

// True when a recorded call starts with the given text.
bool called(const std::string& prefix);
// Index of the first recorded call that starts with the given text, or -1.
int call_index(const std::string& prefix);

// Queues a message for the window that CreateWindowExA made.
void post(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);

// Sends WM_COMMAND for a control of the open dialog, as a click would.
INT_PTR send_command(HWND dialog, int control_id);

// The window procedure of the window that CreateWindowExA made (null before).
HWND created_window();

} // namespace fake
