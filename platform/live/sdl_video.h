// SDL's video subsystem, started once for the live backend's windows, the setup
// dialog and message boxes.
#pragma once

struct _XDisplay;

namespace live {

// Starts SDL video on a real display. SDL would quietly fall back to its
// offscreen or dummy drivers where there is no display, and the demo would play
// invisibly; those count as no display unless SDL_VIDEODRIVER asks for them.
// On failure it says why on stderr (once) and returns false.
bool video_ready();

// Xlib's I/O error handler on X11: says that the display is lost and ends the
// process at once with status 1.
int display_lost(_XDisplay* display);

} // namespace live
