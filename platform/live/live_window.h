// What the live backend's window, WGL and message files share: the demo window
// behind an HWND, its device context and its GL context. The handles stay
// opaque to everything else; these are the structures they point at.
#pragma once

#include "platform/win32_types.h"

#include <SDL.h>

namespace live {

struct window {
    WNDPROC procedure;
    DWORD style;
    int width;            // size asked for at creation
    int height;
    char title[128];
    SDL_Window* sdl;      // made when the pixel format is set (it fixes the visual)
    bool fullscreen;      // shown in the changed display mode
};

struct device_context {
    window* owner;
    int pixel_format;
};

struct gl_context {
    SDL_GLContext context;
    window* owner;
};

inline window* window_of(HWND handle) { return reinterpret_cast<window*>(handle); }
inline HWND handle_of(window* w) { return reinterpret_cast<HWND>(w); }
inline device_context* dc_of(HDC handle) { return reinterpret_cast<device_context*>(handle); }
inline HDC handle_of(device_context* dc) { return reinterpret_cast<HDC>(dc); }
inline gl_context* context_of(HGLRC handle) { return reinterpret_cast<gl_context*>(handle); }
inline HGLRC handle_of(gl_context* rc) { return reinterpret_cast<HGLRC>(rc); }

// The demo window, if one exists (message boxes sit above it).
window* demo_window();

// Makes the SDL window for a pixel format; false where SDL cannot.
bool create_sdl_window(window* w, const PIXELFORMATDESCRIPTOR& format);

// Sends WM_SIZE with the drawable's real size (the framebuffer, in pixels).
void post_size(window* w, WPARAM kind);

// Shows the window fullscreen in the mode; where the display will not take
// it, windowed at its own size instead (said on stderr).
void switch_to_fullscreen(window* w, const SDL_DisplayMode& mode);

// The display mode that ChangeDisplaySettingsA accepted, if any.
bool display_mode_pending(SDL_DisplayMode* mode);

// Before the process ends: the GL drawing begun is finished (see live_wgl.cpp).
void finish_drawing();

} // namespace live
