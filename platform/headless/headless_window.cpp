// The headless backend's windows, messages, dialog, message boxes and display:
// one virtual window whose client area is the framebuffer, an empty message
// queue but for WM_QUIT (the bookkeeping is plain_windows'), and a dialog that
// answers with the configured size.
// Limits: windows have no frame (the client area is the whole size given) and
// nothing is ever drawn for them; ChangeDisplaySettingsA changes nothing.
// Dependencies: none beyond the C++ library.
#include "platform/common/failure_cause.h"
#include "platform/common/plain_windows.h"
#include "platform/common/read_ahead.h"
#include "platform/headless/headless_internal.h"
#include "platform/headless/headless_platform.h"
#include "platform/win32_window.h"

#include <string>

namespace {

HWND__ dialog_window{nullptr, 0, 0};
INT_PTR dialog_result = -1;
headless::message_box_watch box_watch;

} // namespace

namespace headless {

void window_size(HDC dc, int* width, int* height)
{
    if (!plain_windows::client_size(dc, width, height)) {
        *width = configuration().width;
        *height = configuration().height;
    }
}

void set_message_box_watch(message_box_watch watch)
{
    box_watch = std::move(watch);
}

} // namespace headless

HWND CreateWindowExA(DWORD, LPCSTR class_name, LPCSTR, DWORD, int, int, int width, int height,
                     HWND, HMENU, HINSTANCE, void*)
{
    return plain_windows::create(class_name, width, height);
}

BOOL DestroyWindow(HWND window)
{
    plain_windows::destroy(window);
    return TRUE;
}

BOOL SetWindowPos(HWND, HWND, int, int, int, int, UINT)
{
    return TRUE;
}

BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT)
{
    return plain_windows::take_quit(message) ? TRUE : FALSE;
}

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    echo_message_box(caption, text, !box_watch || !box_watch(caption, text, type));
    return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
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
