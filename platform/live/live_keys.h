// SDL key codes as Windows virtual-key codes.
#pragma once

#include "platform/win32_types.h"

#include <SDL.h>

namespace live {

// 0 for a key that has no virtual-key code here.
WPARAM virtual_key(SDL_Keycode key);

} // namespace live
