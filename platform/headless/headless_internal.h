// What the headless backend's files share among themselves.
#pragma once

#include "platform/win32_types.h"

#include <cstdint>

namespace headless {

// Moves the virtual clock on by one frame.
void count_swapped_frame();
// Starts reading back the frame just drawn and hands over the ones that are ready.
void read_back_frame(std::uint64_t frame_index, DWORD time);
// The client size of the window behind a device context.
void window_size(HDC dc, int* width, int* height);

} // namespace headless
