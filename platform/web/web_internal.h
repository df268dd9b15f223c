// What the web backend's files share among themselves.
#pragma once

#include "platform/win32_types.h"

namespace web {

// Moves the virtual clock on by one frame.
void count_swapped_frame();
// The clock's reading when the music started, and whether it has.
bool music_started(DWORD* at);
void note_music_start(DWORD at);
// The client size of the window behind a device context.
void window_size(HDC dc, int* width, int* height);
// The demo's window, or null before it is made.
HWND demo_window();

} // namespace web
