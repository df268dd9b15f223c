// The font a dialog asks for, as the native backends stand it in: a free
// look-alike of the classic 8-point sans serif, with the base units (average
// character width, height) that dialog units are counted in.
#pragma once

#include "platform/dialog_template.h"

#include <SDL_ttf.h>

#include <string>

namespace surface {

struct dialog_font {
    TTF_Font* font = nullptr;
    bool bitmap = false;   // a bitmap face: drawn without smoothing
    int base_x = 0;        // average character width, pixels
    int base_y = 0;        // character height, pixels
};

// What message boxes are lettered in: the classic 8-point sans serif.
inline const dialog_font_request message_box_font{8, 0, 0, 1, "MS Sans Serif"};

// Pixel width of a line of text in the font.
int text_width(const dialog_font& font, const std::string& line);

// Opens the first installed stand-in for the request; false (and why, on
// stderr) when there is none.
bool open_dialog_font(const dialog_font_request& request, dialog_font* font);
void close_dialog_font(dialog_font* font);

} // namespace surface
