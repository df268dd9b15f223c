// The pixel format of the GL backends: each offers one, number 1, whatever its
// GL gives nearest the request. The rule for choosing it is here, once; what
// setting it does (a window's GL surface, or nothing) is each backend's.
#pragma once

#include "platform/win32_types.h"

constexpr int the_pixel_format = 1;

// ChoosePixelFormat's answer: the one format for a request of an RGBA format
// that supports OpenGL and draws to a window, 0 for any other request, none,
// or no device context.
int choose_the_pixel_format(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
