// Windows, messages, dialogs, message boxes, the cursor and display modes: the
// user-interface calls that the demo makes. Each backend (live, headless, fake)
// implements all of them.
#pragma once

#include "platform/win32_types.h"

ATOM RegisterClassA(const WNDCLASSA* window_class);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL SetForegroundWindow(HWND window);
HWND SetFocus(HWND window);
// insert_after may be HWND_TOPMOST, a marker of -1 and not a real window, so a backend must
// compare it before treating it as a pointer.
BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// Returns at once, with FALSE when nothing waits, so a loop can draw between messages. A filter
// range of 0 to 0 lets every message through.
BOOL PeekMessageA(MSG* message, HWND window, UINT filter_min, UINT filter_max, UINT remove);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);
void PostQuitMessage(int exit_code);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
int ShowCursor(BOOL show);

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);
BOOL EnumDisplaySettingsA(LPCSTR device, DWORD mode_number, DEVMODEA* mode);

// Blocks until EndDialog is called, then returns the result given there: the setup dialog yields 1
// for IDOK and 0 for IDCANCEL. template_name can carry an id made by MAKEINTRESOURCEA.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM init_param);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT SendDlgItemMessageA(HWND dialog, int control_id, UINT message, WPARAM wparam,
                            LPARAM lparam);
