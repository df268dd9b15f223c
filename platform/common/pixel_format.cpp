#include "platform/common/pixel_format.h"

int choose_the_pixel_format(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor)
{
    if (!dc || !descriptor)
        return 0;
    const DWORD needed = PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW;
    if ((descriptor->dwFlags & needed) != needed || descriptor->iPixelType != PFD_TYPE_RGBA)
        return 0;
    return the_pixel_format;
}
