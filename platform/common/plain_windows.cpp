// The window and message bookkeeping of the backends with no window system
// under them (plain_windows.h).
#include "platform/common/plain_windows.h"

#include <map>
#include <string>

namespace {

// Keyed by class name; registering a name again replaces its procedure for windows created later.
std::map<std::string, WNDPROC> classes;
bool quit_posted = false;
int quit_code = 0;

} // namespace

namespace plain_windows {

bool registered(LPCSTR class_name)
{
    return classes.count(class_name) != 0;
}

HWND create(LPCSTR class_name, int width, int height)
{
    const auto found = classes.find(class_name);
    if (found == classes.end())
        return nullptr;
    // The window's client area is the whole frame: no frame, no caption.
    HWND window = new HWND__{found->second, width, height};
    // Sent before the caller has the handle. The result is ignored, so the procedure cannot refuse
    // the window.
    window->procedure(window, WM_CREATE, 0, 0);
    return window;
}

void destroy(HWND window)
{
    // The procedure runs while the window still exists; device contexts that name it must not
    // reach client_size afterwards.
    window->procedure(window, WM_DESTROY, 0, 0);
    delete window;
}

bool take_quit(MSG* message)
{
    if (!quit_posted)
        return false;
    // Cleared so that one post gives one WM_QUIT; a second post before this only replaces the exit
    // code.
    quit_posted = false;
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quit_code), 0, 0, {0, 0}};
    return true;
}

bool client_size(HDC dc, int* width, int* height)
{
    if (!dc || !dc->window)
        return false;
    *width = dc->window->width;
    *height = dc->window->height;
    return true;
}

} // namespace plain_windows

ATOM RegisterClassA(const WNDCLASSA* window_class)
{
    classes[window_class->lpszClassName] = window_class->lpfnWndProc;
    return 1;
}

HICON LoadIconA(HINSTANCE, LPCSTR)
{
    return nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR)
{
    return nullptr;
}

BOOL ShowWindow(HWND window, int)
{
    // Sent at once and whatever the show command, so the procedure learns its size here: 640 x 480
    // arrives as 640 in the low word, 480 in the high.
    window->procedure(window, WM_SIZE, SIZE_RESTORED,
                      MAKELPARAM(static_cast<WORD>(window->width), static_cast<WORD>(window->height)));
    return TRUE;
}

BOOL SetForegroundWindow(HWND)
{
    return TRUE;
}

HWND SetFocus(HWND)
{
    return nullptr;
}

HDC GetDC(HWND window)
{
    // Allocated anew at each call, and freed only by ReleaseDC.
    return new HDC__{window};
}

int ReleaseDC(HWND, HDC dc)
{
    delete dc;
    return 1;
}

BOOL TranslateMessage(const MSG*)
{
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* message)
{
    // A message without a window, such as the WM_QUIT from take_quit, goes to no procedure.
    return message->hwnd ? message->hwnd->procedure(message->hwnd, message->message,
                                                    message->wParam, message->lParam)
                         : 0;
}

void PostQuitMessage(int exit_code)
{
    quit_posted = true;
    quit_code = exit_code;
}

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

int ShowCursor(BOOL show)
{
    // No count is kept: the sign alone answers, so a loop calling until the cursor is hidden or
    // shown ends after one call.
    return show ? 0 : -1;
}
