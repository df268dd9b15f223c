// SDL's video subsystem, started once for the live backend's windows, the setup
// dialog and message boxes.
#pragma once

namespace live {

// Starts SDL video on a real display. SDL would quietly fall back to its
// offscreen or dummy drivers where there is no display, and the demo would play
// invisibly; those count as no display unless SDL_VIDEODRIVER asks for them.
// On failure it says why on stderr (once) and returns false.
bool video_ready();

} // namespace live
