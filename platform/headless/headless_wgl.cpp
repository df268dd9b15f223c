// The headless backend's pixel format, rendering context and buffer swap: the
// context is the offscreen EGL one, its framebuffer the size of the window, and
// a swap reads the frame back for the frame sink and moves the clock on.
// Limits: one pixel format (RGBA 8/8/8/8, 24-bit depth), one context.
// Dependencies: egl_context (Mesa EGL), frame_read_back.
#include "platform/common/pixel_format.h"
#include "platform/headless/egl_context.h"
#include "platform/headless/headless_internal.h"
#include "platform/headless/headless_platform.h"
#include "platform/timer.h"
#include "platform/wgl.h"
#include "platform/win32_window.h"

#include <cstdio>
#include <string>

struct HGLRC__ {};

namespace headless {

namespace {

HGLRC__ the_context;

} // namespace

} // namespace headless

BOOL SetPixelFormat(HDC, int format, const PIXELFORMATDESCRIPTOR*)
{
    return format == the_pixel_format ? TRUE : FALSE;
}

HGLRC wglCreateContext(HDC dc)
{
    int width = 0;
    int height = 0;
    headless::window_size(dc, &width, &height);
    std::string error;
    if (!headless::open_gl(width, height, &error)) {
        std::fprintf(stderr, "quiradel: %s\n", error.c_str());
        return nullptr;
    }
    return &headless::the_context;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context)
{
    if (!context) {
        // Frames still in the read-back ring need the context one last time.
        headless::flush_frames();
        headless::release_gl();
        return TRUE;
    }
    int width = 0;
    int height = 0;
    headless::window_size(dc, &width, &height);
    return headless::open_gl(width, height) ? TRUE : FALSE;
}

BOOL wglDeleteContext(HGLRC)
{
    return TRUE;
}

BOOL SwapBuffers(HDC)
{
    // The frame was drawn at the clock's present reading; the swap moves it on.
    headless::read_back_frame(headless::frames_swapped(), timeGetTime());
    headless::count_swapped_frame();
    return TRUE;
}
