// The setup dialog's procedure: the three choices kept in process-wide values,
// the dialog placed from the current display mode and kept above other windows.
#include "shell/setup_dialog.h"

#include "platform/dialog_template.h"
#include "platform/win32_window.h"
#include "shell/setup_dialog_template.h"

#include <initializer_list>

int setup_width = 800;
int setup_height = 600;
int setup_fullscreen = 1;
int quit_requested = 0;

// The program's dialog resources. They sit beside the procedure so that every
// program that shows the dialog links its template too.
const dialog_resource program_dialogs[] = {{setup_dialog_id, &setup_dialog_template}};
const std::size_t program_dialog_count = sizeof program_dialogs / sizeof program_dialogs[0];

namespace {

// Taken from the screen's centre to place the dialog's top left corner: about
// half the template's size in dialog units, so in pixels the dialog sits a
// little right of and below the centre.
constexpr int half_dialog_width = 65;
constexpr int half_dialog_height = 63;

void init_dialog(HWND dialog)
{
    setup_fullscreen = 1;
    setup_width = 800;
    setup_height = 600;
    for (int id : {id_depth_16, id_800x600, id_fullscreen})
        SendDlgItemMessageA(dialog, id, BM_SETCHECK, BST_CHECKED, 0);

    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) {
        SetWindowPos(dialog, HWND_TOPMOST, static_cast<int>(mode.dmPelsWidth / 2) - half_dialog_width,
                     static_cast<int>(mode.dmPelsHeight / 2) - half_dialog_height, 100, 100,
                     SWP_NOSIZE);
    } else {
        // Without a display mode to centre on, keep the dialog manager's own
        // placement (it centres the dialog on the screen) and only raise it.
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 100, 100, SWP_NOSIZE | SWP_NOMOVE);
    }
}

INT_PTR command(HWND dialog, int id)
{
    switch (id) {
    case IDOK:
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL:
        quit_requested = 1;
        EndDialog(dialog, 0);
        return TRUE;
    case id_depth_16:
    case id_depth_32:
        return TRUE;
    case id_640x480:
        setup_width = 640;
        setup_height = 480;
        return TRUE;
    case id_800x600:
        setup_width = 800;
        setup_height = 600;
        return TRUE;
    case id_1024x768:
        setup_width = 1024;
        setup_height = 768;
        return TRUE;
    case id_fullscreen:
        setup_fullscreen = 1 - setup_fullscreen;
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR setup_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        init_dialog(dialog);
        return FALSE;  // no initial keyboard focus
    case WM_COMMAND:
        return command(dialog, LOWORD(wparam));
    default:
        return FALSE;
    }
}
