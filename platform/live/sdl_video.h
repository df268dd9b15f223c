// SDL's video subsystem, started once for the live backend's windows, the setup
// dialog and message boxes.
#pragma once

namespace live {

// Starts SDL video on a real display. SDL would quietly fall back to its
// offscreen or dummy drivers where there is no display, and the demo would play
// invisibly; those count as no display unless SDL_VIDEODRIVER asks for them.
// On failure it says why on stderr (once) and returns false.
bool video_ready();

// After an X protocol error (a demo window destroyed by another client, say):
// says so on stderr, gives the display mode back and ends the process with
// status 1. The dialog's, the boxes' and the demo window's loops ask.
void end_if_display_failed();

} // namespace live
