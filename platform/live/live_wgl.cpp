// The live backend's pixel format, GL context and buffer swap, on SDL2.
// The pixel format fixes the X visual, so the SDL window is made when the format
// is set: its sizes are minimums, and the driver's nearest format is taken
// (Mesa gives 8/8/8 with a 24-bit depth buffer for the demo's 16/16 request).
// The context is a legacy one (compatibility profile: immediate mode, display
// lists, GLU). Swaps wait for the display where the driver allows it; Xvfb has
// no vertical sync, and the demo then draws unthrottled.
// Depends on SDL2.
#include "platform/common/pixel_format.h"
#include "platform/live/live_window.h"
#include "platform/live/sdl_video.h"
#include "platform/wgl.h"

#include <GL/gl.h>

#include <cstdio>
#include <initializer_list>

namespace live {

namespace {

void request_format(const PIXELFORMATDESCRIPTOR& format, bool exact)
{
    int red = 8, green = 8, blue = 8;
    if (format.cColorBits <= 16) {
        red = 5;
        green = 6;
        blue = 5;
    }
    SDL_GL_ResetAttributes();
    if (exact) {
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.cAlphaBits);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.cDepthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.cStencilBits);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (format.dwFlags & PFD_DOUBLEBUFFER) ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

} // namespace

bool create_sdl_window(window* w, const PIXELFORMATDESCRIPTOR& format)
{
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (w->style & WS_POPUP)
        flags |= SDL_WINDOW_BORDERLESS;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    for (bool exact : {true, false}) {
        request_format(format, exact);
        w->sdl = SDL_CreateWindow(w->title, 0, 0, w->width, w->height, flags);
        if (w->sdl)
            return true;
    }
    std::fprintf(stderr, "quiradel: no GL window: %s\n", SDL_GetError());
    return false;
}

// The demo ends by ExitProcess with its context current and a frame begun
// (its closing message comes in the middle of a step). Closing the display at
// exit then tears down Mesa's software rasteriser while that frame may still
// be on its way into its threads: some see the end and leave, the others wait
// for them at the frame's end for ever, and the process never exits. Finished
// first, the rasteriser is idle when it is torn down.
void finish_drawing()
{
    if (!SDL_GL_GetCurrentContext())
        return;
    end_if_display_failed();
    glFinish();
}

} // namespace live

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor)
{
    live::device_context* context = live::dc_of(dc);
    if (!context || format != the_pixel_format || !descriptor)
        return FALSE;
    live::window* w = context->owner;
    if (w->sdl)  // a window's pixel format is set once
        return context->pixel_format == format ? TRUE : FALSE;
    if (!live::create_sdl_window(w, *descriptor))
        return FALSE;
    context->pixel_format = format;
    return TRUE;
}

BOOL SwapBuffers(HDC dc)
{
    live::device_context* context = live::dc_of(dc);
    if (!context || !context->owner->sdl)
        return FALSE;
    // A window another client destroyed shows up as a refused request while
    // the frame is drawn; Mesa's software rasteriser can fault finishing a
    // frame for a window that is gone, so the demo ends before the swap.
    live::end_if_display_failed();
    SDL_GL_SwapWindow(context->owner->sdl);
    return TRUE;
}

HGLRC wglCreateContext(HDC dc)
{
    live::device_context* context = live::dc_of(dc);
    if (!context || !context->owner->sdl)
        return nullptr;
    SDL_GLContext gl = SDL_GL_CreateContext(context->owner->sdl);
    if (!gl) {
        std::fprintf(stderr, "quiradel: no GL context: %s\n", SDL_GetError());
        return nullptr;
    }
    // Vertical sync where the driver has it (adaptive first); SDL made the new
    // context current, and like its namesake this call leaves none current.
    if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    SDL_GL_MakeCurrent(context->owner->sdl, nullptr);
    return live::handle_of(new live::gl_context{gl, context->owner});
}

BOOL wglMakeCurrent(HDC dc, HGLRC rc)
{
    live::gl_context* gl = live::context_of(rc);
    if (!gl) {
        live::window* w = live::demo_window();
        return SDL_GL_MakeCurrent(w ? w->sdl : nullptr, nullptr) == 0 ? TRUE : FALSE;
    }
    live::device_context* context = live::dc_of(dc);
    if (!context || context->owner != gl->owner)
        return FALSE;
    return SDL_GL_MakeCurrent(context->owner->sdl, gl->context) == 0 ? TRUE : FALSE;
}

BOOL wglDeleteContext(HGLRC rc)
{
    live::gl_context* gl = live::context_of(rc);
    if (!gl)
        return FALSE;
    SDL_GL_DeleteContext(gl->context);
    delete gl;
    return TRUE;
}
