// Stand-in for the live dialog manager: the dialog is confirmed with its
// defaults as it opens, without being shown.
#include "platform/win32_window.h"

namespace {
INT_PTR dialog_result = -1;
}

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR, HWND, DLGPROC procedure, LPARAM param)
{
    dialog_result = -1;
    procedure(nullptr, WM_INITDIALOG, 0, param);
    procedure(nullptr, WM_COMMAND, IDOK, 0);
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

BOOL EnumDisplaySettingsA(LPCSTR, DWORD, DEVMODEA*)
{
    return FALSE;
}

BOOL SetWindowPos(HWND, HWND, int, int, int, int, UINT)
{
    return TRUE;
}
