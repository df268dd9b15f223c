#include "framework/korvane.h"
#include "platform/win32_window.h"
#include "shell/win_main.h"

LRESULT window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_CREATE:
    case WM_DESTROY:   // no quit message: the loop ends on WM_QUIT only
    case WM_ACTIVATE:
        return 0;
    case WM_SIZE:
        framework->resize(LOWORD(static_cast<std::uintptr_t>(lparam)),
                          HIWORD(static_cast<std::uintptr_t>(lparam)));
        return 0;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        if (wparam == VK_ESCAPE)
            PostQuitMessage(0);
        return 0;
    case WM_SYSCOMMAND:
        // Hold off the screen saver and the monitor's power saving.
        if (wparam == SC_SCREENSAVE || wparam == SC_MONITORPOWER)
            return 0;
        return DefWindowProcA(window, message, wparam, lparam);
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}
