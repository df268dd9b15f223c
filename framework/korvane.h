// The small framework every part leans on: the drawing area's size and mode,
// the frame clock, the shared texture table and the device context that each
// frame is swapped to.
#pragma once

#include "platform/win32_types.h"

#include <GL/gl.h>

constexpr int texture_slot_count = 100;

// The one pixel format of the demo window.
extern const PIXELFORMATDESCRIPTOR gl_pixel_format;

class korvane {
public:
    GLuint* textures;   // texture_slot_count GL texture names, by slot
    int width;          // drawing area, pixels
    int height;
    DWORD start_time;   // clock at the last restart
    int elapsed;        // ms from start_time to the last end_frame
    int frame_time;     // ms between the last two end_frame calls
    int fullscreen;     // 1 = changed display mode, borderless window
    HDC hdc;

    korvane();

    void reset_timer();
    void end_frame();
    void resize(int new_width, int new_height);
    int init_gl(HDC device_context);
    void shutdown(HWND window, HDC device_context, HGLRC rendering_context);

    // Texture loading into a slot of textures; filter 0 stands for GL_LINEAR.
    int load_bmp_texture(const char* name, int slot, GLint filter);
    int load_png_texture(const char* name, int slot, GLint filter);
};

extern korvane* framework;
