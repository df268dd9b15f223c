// What the headless backend's files share among themselves.
#pragma once

#include "platform/win32_types.h"

#include <cstdint>

namespace headless {

// Moves the virtual clock on by one frame.
void count_swapped_frame();
// Hands the frame just drawn to the sink.
void deliver_frame();
// The client size of the window behind a device context.
void window_size(HDC dc, int* width, int* height);

} // namespace headless
