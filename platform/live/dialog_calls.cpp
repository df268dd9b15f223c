// The live backend's calls that a dialog procedure makes on its dialog:
// EndDialog, SendDlgItemMessageA (BM_SETCHECK, BM_GETCHECK) and SetWindowPos.
// They go to the dialog manager behind the handle; the modal loop applies a new
// place to the window. Handles of other windows are refused, as Windows refuses
// a handle that is no dialog (the demo window is never moved).
// Depends on nothing but the dialog manager, so tests link it as it is.
#include "platform/common/dialog_manager.h"
#include "platform/win32_window.h"

BOOL EndDialog(HWND handle, INT_PTR result)
{
    dialog::box* open = dialog::box_of(handle);
    if (!open)
        return FALSE;
    dialog::end(*open, result);
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND handle, int control_id, UINT message, WPARAM wparam, LPARAM lparam)
{
    dialog::box* open = dialog::box_of(handle);
    return open ? dialog::item_message(*open, control_id, message, wparam, lparam) : 0;
}

// The dialog keeps the size its template gives; only the place and the
// topmost mark are taken.
BOOL SetWindowPos(HWND handle, HWND insert_after, int x, int y, int, int, UINT flags)
{
    dialog::box* open = dialog::box_of(handle);
    if (!open)
        return FALSE;
    dialog::place(*open, insert_after, x, y, flags);
    return TRUE;
}
