// The three message box icons, 32 x 32 pixels each (message_box::icon_pixels),
// in the classic colours: "stop", "exclamation" and "information".
#pragma once

#include "platform/common/classic_look.h"

namespace classic {

// The named icon's colour at pixel (i, j) of its square; false where the icon
// leaves the pixel as it was, and for a name that is no icon.
bool icon_pixel(const char* name, int i, int j, rgb* colour);

// Paints the named icon with its top left corner at (x, y).
void paint_icon(target& to, const char* name, int x, int y);

} // namespace classic
