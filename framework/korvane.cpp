#include "framework/korvane.h"

#include "platform/timer.h"
#include "platform/wgl.h"
#include "platform/win32_window.h"

korvane* framework = nullptr;

const PIXELFORMATDESCRIPTOR gl_pixel_format = {
    sizeof(PIXELFORMATDESCRIPTOR),
    1,
    PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,
    PFD_TYPE_RGBA,
    16,                     // colour bits
    0, 0, 0, 0, 0, 0, 0, 0, // channel bits and shifts, alpha
    0, 0, 0, 0, 0,          // accumulation
    16,                     // depth bits
    0,                      // stencil
    0,                      // auxiliary buffers
    PFD_MAIN_PLANE,
    0,
    0, 0, 0,
};

korvane::korvane()
    // Zeroed, so that a slot no part has filled binds texture 0 (no image)
    // instead of whatever name happened to be there.
    : textures(new GLuint[texture_slot_count]()),
      width(800),
      height(600),
      start_time(0),
      elapsed(0),
      frame_time(0),
      fullscreen(1),
      hdc(nullptr)
{
    reset_timer();
    elapsed = static_cast<int>(timeGetTime() - start_time);
}

void korvane::reset_timer()
{
    start_time = timeGetTime();
    elapsed = 0;
}

void korvane::end_frame()
{
    const int previous = elapsed;
    // Unsigned differences stay right when the clock wraps at 2^32 ms.
    elapsed = static_cast<int>(timeGetTime() - start_time);
    frame_time = elapsed - previous;
    SwapBuffers(hdc);
}

void korvane::resize(int new_width, int new_height)
{
    // A minimised window reports a height of 0; keep the last real size.
    if (new_height == 0)
        return;
    width = new_width;
    height = new_height;
    glViewport(0, 0, new_width, new_height);
}

int korvane::init_gl(HDC device_context)
{
    hdc = device_context;
    return 1;
}

void korvane::shutdown(HWND window, HDC device_context, HGLRC rendering_context)
{
    constexpr UINT style = MB_OK | MB_ICONINFORMATION;
    constexpr LPCSTR caption = "SHUTDOWN ERROR";
    if (fullscreen == 1) {
        ChangeDisplaySettingsA(nullptr, 0);
        ShowCursor(TRUE);
    }
    if (rendering_context) {
        if (!wglMakeCurrent(nullptr, nullptr))
            MessageBoxA(nullptr, "Release Of DC And RC Failed.", caption, style);
        if (!wglDeleteContext(rendering_context))
            MessageBoxA(nullptr, "Release Rendering Context Failed.", caption, style);
    }
    if (device_context && !ReleaseDC(window, device_context))
        MessageBoxA(nullptr, "Release Device Context Failed.", caption, style);
    if (window && !DestroyWindow(window))
        MessageBoxA(nullptr, "Could Not Release hWnd.", caption, style);
}
