// The pixel format of the GL backends: each offers one, number 1, whatever its
// GL gives nearest the request. ChoosePixelFormat (platform/wgl.h) is defined
// here, once, for all of them; SetPixelFormat is each backend's, as setting the
// format is where a window gets its GL surface, or nothing happens.
// The fake backend, which records its calls, defines its own ChoosePixelFormat:
// the linker then takes that one and never pulls this file's object in.
#pragma once

#include "platform/win32_types.h"

constexpr int the_pixel_format = 1;
