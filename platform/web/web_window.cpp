// The web backend's windows, messages and display: one demo window, the page's
// canvas, whose client area is the whole size given (as the capture's); the
// page's key events become WM_KEYDOWN and WM_KEYUP with their virtual-key codes
// (WM_SYSKEYDOWN and WM_SYSKEYUP while Alt is held), the page losing the focus
// becomes WM_ACTIVATE. ChangeDisplaySettingsA asks the browser for fullscreen,
// which it grants only soon after a click or a key; otherwise the mode is
// refused, and the demo offers windowed mode. The bookkeeping of classes,
// windows, device contexts and the quit message is plain_windows'.
// Limits: one window; no mouse messages for it; WM_CLOSE never comes (a page
// is closed with its tab, and the program with it).
// Depends on web_page.
#include "platform/common/plain_windows.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"
#include "platform/win32_window.h"

namespace {

HWND the_window = nullptr;

} // namespace

namespace web {

void window_size(HDC dc, int* width, int* height)
{
    if (!plain_windows::client_size(dc, width, height)) {
        *width = 640;
        *height = 480;
    }
}

HWND demo_window()
{
    return the_window;
}

} // namespace web

HWND CreateWindowExA(DWORD, LPCSTR class_name, LPCSTR, DWORD, int, int, int width, int height,
                     HWND, HMENU, HINSTANCE, void*)
{
    if (the_window || !plain_windows::registered(class_name))
        return nullptr;
    // The canvas is shown before WM_CREATE, whose handler makes the GL context on it.
    web::show_screen(width, height);
    web::set_status("playing");
    the_window = plain_windows::create(class_name, width, height);
    return the_window;
}

BOOL DestroyWindow(HWND window)
{
    if (window == the_window)
        the_window = nullptr;
    plain_windows::destroy(window);
    web::hide_screen();
    return TRUE;
}

BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT)
{
    if (plain_windows::take_quit(message))
        return TRUE;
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
