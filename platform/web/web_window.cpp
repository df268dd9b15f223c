// The web backend's windows, messages and display: one demo window, the page's
// canvas, whose client area is the whole size given (as the capture's); the
// page's key events become WM_KEYDOWN and WM_KEYUP with their virtual-key codes
// (WM_SYSKEYDOWN and WM_SYSKEYUP while Alt is held), the page losing the focus
// becomes WM_ACTIVATE. ChangeDisplaySettingsA asks the browser for fullscreen,
// which it grants only soon after a click or a key; otherwise the mode is
// refused, and the demo offers windowed mode.
// Limits: one window; no mouse messages for it; WM_CLOSE never comes (a page
// is closed with its tab, and the program with it).
// Depends on web_page.
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"
#include "platform/win32_window.h"

#include <map>
#include <string>

struct HWND__ {
    WNDPROC procedure;
    int width;
    int height;
};
struct HDC__ {
    HWND window;
};

namespace {

std::map<std::string, WNDPROC> classes;
HWND the_window = nullptr;
bool quit_posted = false;
int quit_code = 0;

} // namespace

namespace web {

void window_size(HDC dc, int* width, int* height)
{
    *width = dc && dc->window ? dc->window->width : 640;
    *height = dc && dc->window ? dc->window->height : 480;
}

HWND demo_window()
{
    return the_window;
}

} // namespace web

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

HWND CreateWindowExA(DWORD, LPCSTR class_name, LPCSTR, DWORD, int, int, int width, int height,
                     HWND, HMENU, HINSTANCE, void*)
{
    const auto found = classes.find(class_name);
    if (found == classes.end() || the_window)
        return nullptr;
    the_window = new HWND__{found->second, width, height};
    web::show_screen(width, height);
    web::set_status("playing");
    the_window->procedure(the_window, WM_CREATE, 0, 0);
    return the_window;
}

BOOL DestroyWindow(HWND window)
{
    window->procedure(window, WM_DESTROY, 0, 0);
    if (window == the_window)
        the_window = nullptr;
    delete window;
    web::hide_screen();
    return TRUE;
}

BOOL ShowWindow(HWND window, int)
{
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
    return new HDC__{window};
}

int ReleaseDC(HWND, HDC dc)
{
    delete dc;
    return 1;
}

BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT)
{
    if (quit_posted) {
        quit_posted = false;
        *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quit_code), 0, 0, {0, 0}};
        return TRUE;
    }
    web::event e{};
    while (web::next_event(&e)) {
        UINT type = 0;
        WPARAM wparam = 0;
        if (e.type == web::key_down || e.type == web::key_up) {
            const bool down = e.type == web::key_down;
            type = e.alt || e.key == VK_MENU ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP)
                                             : (down ? WM_KEYDOWN : WM_KEYUP);
            wparam = static_cast<WPARAM>(e.key);
        } else if (e.type == web::lost_focus) {
            type = WM_ACTIVATE;
            wparam = WA_INACTIVE;
        } else {
            continue;
        }
        *message = MSG{the_window, type, wparam, 0, 0, {0, 0}};
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG*)
{
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* message)
{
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
    return show ? 0 : -1;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags)
{
    if (!mode) {
        web::leave_fullscreen();
        return DISP_CHANGE_SUCCESSFUL;
    }
    if ((flags & CDS_FULLSCREEN) == 0)
        return DISP_CHANGE_SUCCESSFUL;
    return web::enter_fullscreen() ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
}

BOOL EnumDisplaySettingsA(LPCSTR, DWORD, DEVMODEA* mode)
{
    int width = 0;
    int height = 0;
    web::screen_size(&width, &height);
    mode->dmPelsWidth = static_cast<DWORD>(width);
    mode->dmPelsHeight = static_cast<DWORD>(height);
    mode->dmBitsPerPel = 32;
    return TRUE;
}
