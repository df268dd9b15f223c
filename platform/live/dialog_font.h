// The font a dialog asks for, as the live backend stands it in: a free
// look-alike of the classic 8-point sans serif, with the base units (average
// character width, height) that dialog units are counted in.
#pragma once

#include "platform/dialog_template.h"

#include <SDL_ttf.h>

namespace live {

struct dialog_font {
    TTF_Font* font = nullptr;
    bool bitmap = false;   // a bitmap face: drawn without smoothing
    int base_x = 0;        // average character width, pixels
    int base_y = 0;        // character height, pixels
};

// Opens the first installed stand-in for the request; false (and why, on
// stderr) when there is none.
bool open_dialog_font(const dialog_font_request& request, dialog_font* font);
void close_dialog_font(dialog_font* font);

} // namespace live
