// The live backend's modal loop for a dialog template: an SDL window of its
// own, painted in software, driving the dialog manager until EndDialog. The
// setup dialog (DialogBoxParamA) and the message boxes (MessageBoxA) share it.
#pragma once

#include "platform/dialog_template.h"
#include "platform/win32_window.h"

#include <SDL.h>

namespace live {

struct modal_options {
    // A message box: SIGINT and SIGTERM end the process while it is up (for
    // the dialog they count as the window manager's close).
    bool message_box = false;
    SDL_Window* owner = nullptr;   // kept below the box, if any
};

// EndDialog's result, or -1 (and why, on stderr) when there is no font or the
// window cannot be opened.
INT_PTR run_modal(const dialog_template& source, DLGPROC procedure, LPARAM param,
                  const modal_options& options);

} // namespace live
