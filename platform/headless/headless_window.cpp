// The headless backend's windows, messages, dialog, message boxes and display:
// one virtual window whose client area is the framebuffer, an empty message
// queue but for WM_QUIT, and a dialog that answers with the configured size.
// Limits: windows have no frame (the client area is the whole size given) and
// nothing is ever drawn for them; ChangeDisplaySettingsA changes nothing.
// Dependencies: none beyond the C++ library.
#include "platform/common/failure_cause.h"
#include "platform/common/read_ahead.h"
#include "platform/headless/headless_internal.h"
#include "platform/headless/headless_platform.h"
#include "platform/win32_window.h"

#include <cstring>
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
HWND__ dialog_window{nullptr, 0, 0};
INT_PTR dialog_result = -1;
bool quit_posted = false;
int quit_code = 0;
headless::message_box_watch box_watch;

} // namespace

namespace headless {

void window_size(HDC dc, int* width, int* height)
{
    *width = dc && dc->window ? dc->window->width : configuration().width;
    *height = dc && dc->window ? dc->window->height : configuration().height;
}

void set_message_box_watch(message_box_watch watch)
{
    box_watch = std::move(watch);
}

} // namespace headless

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
    if (found == classes.end())
        return nullptr;
    // The window's client area is the whole frame: no frame, no caption.
    HWND window = new HWND__{found->second, width, height};
    window->procedure(window, WM_CREATE, 0, 0);
    return window;
}

BOOL DestroyWindow(HWND window)
{
    window->procedure(window, WM_DESTROY, 0, 0);
    delete window;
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

BOOL SetWindowPos(HWND, HWND, int, int, int, int, UINT)
{
    return TRUE;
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
    if (!quit_posted)
        return FALSE;
    quit_posted = false;
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quit_code), 0, 0, {0, 0}};
    return TRUE;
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

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    echo_message_box(caption, text, !box_watch || !box_watch(caption, text, type));
    return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}

int ShowCursor(BOOL show)
{
    return show ? 0 : -1;
}

LONG ChangeDisplaySettingsA(DEVMODEA*, DWORD)
{
    // There is no display to change; the dialog never asks for fullscreen here.
    return DISP_CHANGE_SUCCESSFUL;
}

BOOL EnumDisplaySettingsA(LPCSTR, DWORD, DEVMODEA* mode)
{
    const auto& s = headless::configuration();
    mode->dmPelsWidth = static_cast<DWORD>(s.width);
    mode->dmPelsHeight = static_cast<DWORD>(s.height);
    mode->dmBitsPerPel = 32;
    return TRUE;
}

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR, HWND, DLGPROC procedure, LPARAM param)
{
    // Whoever runs the demo headless stands in for the viewer (the capture
    // answers with its frame size, windowed); without one the dialog is confirmed.
    HWND dialog = &dialog_window;
    dialog_result = -1;
    procedure(dialog, WM_INITDIALOG, 0, param);
    // The dialog is up: part 1's pictures are read from here on.
    read_ahead::start();
    if (const auto& viewer = headless::dialog_viewer())
        viewer(dialog, procedure);
    else
        procedure(dialog, WM_COMMAND, IDOK, 0);
    return dialog_result;
}

BOOL EndDialog(HWND, INT_PTR result)
{
    dialog_result = result;
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND, int, UINT, WPARAM, LPARAM)
{
    return 0;
}
