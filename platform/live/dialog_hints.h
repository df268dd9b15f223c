// What a window manager needs to know of a dialog or a message box before it
// is mapped, where SDL says nothing of it: that it is a dialog, of one size,
// and its picture, so that it is never shown black before the first paint.
#pragma once

#include <SDL.h>

namespace live {

// Marks the hidden window as a dialog (_NET_WM_WINDOW_TYPE_DIALOG) of a fixed
// size (WM_NORMAL_HINTS with min = max, and no maximise or minimise in its
// Motif hints), modal (_NET_WM_STATE_MODAL) where it has an owner it is
// transient for, and makes the picture its background, which the X server
// shows from the moment it maps the window. Nothing on other video drivers.
void give_dialog_hints(SDL_Window* window, const SDL_Surface* picture, bool has_owner);

// The frame the window manager will put around the hidden window (asked for
// with _NET_REQUEST_FRAME_EXTENTS, up to a fifth of a second), or false when
// there is no manager, it does not say, or the driver is not X11.
bool frame_before_mapping(SDL_Window* window, int* left, int* right, int* top, int* bottom);

} // namespace live
