// The web backend's pixel format, rendering context and buffer swap: the
// context is a WebGL 1 context on the page's canvas (gl_context.h), the GL 1.1
// subset of gl_*.cpp drawn on it. A swap
// tells the page the frame is done (it grabs it when asked for that demo time),
// moves the clock on and gives the browser its turn, which shows the frame.
// The shader programs are built with the context: one the browser gives but
// cannot build them on is refused, as no context at all would be.
// Limits: one pixel format (RGBA 8/8/8, a depth buffer of at least 16 bits), one context.
// Depends on Emscripten's WebGL bindings.
#include "platform/common/pixel_format.h"
#include "platform/web/gl_context.h"
#include "platform/timer.h"
#include "platform/web/gl_state.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"
#include "platform/wgl.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

struct HGLRC__ {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle;
};

namespace {

HGLRC__ the_context{0};

EM_JS(void, keep_gl_for_grabs, (int handle), { quiradel.gl = GL.getContext(handle).GLctx; });

} // namespace

BOOL SetPixelFormat(HDC, int format, const PIXELFORMATDESCRIPTOR*)
{
    return format == the_pixel_format ? TRUE : FALSE;
}

HGLRC wglCreateContext(HDC dc)
{
    int width = 0;
    int height = 0;
    web::window_size(dc, &width, &height);
    web::show_screen(width, height);
    if (the_context.handle > 0)
        return &the_context;
    the_context.handle = webgl::make_context("#screen");
    if (the_context.handle <= 0) {
        std::fprintf(stderr, "quiradel: the browser gives no WebGL context\n");
        return nullptr;
    }
    if (!webgl::make_programs()) {
        std::fprintf(stderr, "quiradel: the browser's WebGL does not build the demo's shaders\n");
        emscripten_webgl_destroy_context(the_context.handle);
        the_context.handle = 0;
        return nullptr;
    }
    keep_gl_for_grabs(static_cast<int>(the_context.handle));
    return &the_context;
}

BOOL wglMakeCurrent(HDC, HGLRC context)
{
    if (!context)
        return TRUE;
    return emscripten_webgl_make_context_current(context->handle) == EMSCRIPTEN_RESULT_SUCCESS
               ? TRUE
               : FALSE;
}

BOOL wglDeleteContext(HGLRC)
{
    return TRUE;
}

BOOL SwapBuffers(HDC)
{
    webgl::flush();
    DWORD started = 0;
    const bool playing = web::music_started(&started);
    const DWORD now = timeGetTime();
    web::frame_drawn(playing ? static_cast<long>(now - started) : -1);
    web::count_swapped_frame();
    web::yield_to_browser();
    return TRUE;
}
