// The message box icons, drawn in software in the classic colours.
#pragma once

#include <SDL.h>

namespace live {

// Paints the named icon (message_box::icon_stop or icon_exclamation) with its
// top left corner at (x, y), message_box::icon_pixels square. An unknown name
// paints nothing.
void paint_icon(SDL_Surface* target, const char* name, int x, int y);

} // namespace live
