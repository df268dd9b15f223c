// The live backend's EnumDisplaySettingsA: ENUM_CURRENT_SETTINGS only, the
// primary display's current mode as SDL reports it (the desktop's, until the
// demo changes it). Listing the other modes is not needed by the demo.
// Depends on SDL2 video (live::video_ready).
#include "platform/live/sdl_video.h"
#include "platform/win32_window.h"

#include <SDL.h>

namespace {

constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

} // namespace

BOOL EnumDisplaySettingsA(LPCSTR, DWORD mode_number, DEVMODEA* mode)
{
    if (mode_number != ENUM_CURRENT_SETTINGS || !mode || !live::video_ready())
        return FALSE;
    SDL_DisplayMode current{};
    if (SDL_GetCurrentDisplayMode(0, &current) != 0)
        return FALSE;
    const WORD size = mode->dmSize;
    *mode = DEVMODEA{};
    mode->dmSize = size;
    mode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    // A 24-bit desktop keeps its pixels in 32 bits, and Windows counts those.
    mode->dmBitsPerPel = static_cast<DWORD>(SDL_BYTESPERPIXEL(current.format) * 8);
    mode->dmPelsWidth = static_cast<DWORD>(current.w);
    mode->dmPelsHeight = static_cast<DWORD>(current.h);
    mode->dmDisplayFrequency = static_cast<DWORD>(current.refresh_rate);
    return TRUE;
}
