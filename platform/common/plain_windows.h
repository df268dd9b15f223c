// The window and message bookkeeping of a backend with no window system under
// it (headless, web): the registered classes, windows whose client area is the
// whole size given, device contexts that only name their window, the quit
// message, and dispatch to a window's procedure. It defines RegisterClassA,
// LoadIconA, LoadCursorA, ShowWindow, SetForegroundWindow, SetFocus, GetDC,
// ReleaseDC, TranslateMessage, DispatchMessageA, PostQuitMessage,
// DefWindowProcA and ShowCursor; the backend defines CreateWindowExA,
// DestroyWindow and PeekMessageA on the calls below, with what it does beside.
// Depends on nothing but the C++ library.
#pragma once

#include "platform/win32_window.h"

struct HWND__ {
    WNDPROC procedure;
    int width;
    int height;
};
struct HDC__ {
    HWND window;
};

namespace plain_windows {

// Whether RegisterClassA registered that class.
bool registered(LPCSTR class_name);
// A window of a registered class, sent WM_CREATE; null for a class never
// registered.
HWND create(LPCSTR class_name, int width, int height);
// Sends WM_DESTROY to the window and lets it go.
void destroy(HWND window);
// The WM_QUIT that PostQuitMessage posted, once; false when none is waiting.
bool take_quit(MSG* message);
// The client size of the window behind a device context; false for none.
bool client_size(HDC dc, int* width, int* height);

} // namespace plain_windows
