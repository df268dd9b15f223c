#include "platform/common/pixel_format.h"

#include "platform/wgl.h"

// The one format for a request of an RGBA format that supports OpenGL and
// draws to a window; 0 for any other request, none, or no device context.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor)
{
    if (!dc || !descriptor)
        return 0;
    const DWORD needed = PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW;
    if ((descriptor->dwFlags & needed) != needed || descriptor->iPixelType != PFD_TYPE_RGBA)
        return 0;
    return the_pixel_format;
}
