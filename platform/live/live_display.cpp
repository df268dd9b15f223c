// The live backend's display-mode change. A mode is offered when the display
// lists its size; today's displays list no 16-bit modes, so the depth nearest
// the request is taken. The switch itself happens when the borderless window
// is shown, and the desktop's mode comes back with ChangeDisplaySettingsA(null)
// or, at the latest, when the process ends (SDL_Quit).
// Refused sizes answer DISP_CHANGE_BADMODE, so the demo really asks whether to
// go windowed.
#include "platform/live/live_window.h"
#include "platform/live/sdl_video.h"
#include "platform/win32_window.h"

#include <cstdlib>

namespace live {

namespace {

bool pending = false;
SDL_DisplayMode pending_mode{};

// Among the display's modes of the given size, the one whose depth is nearest
// the request, at the desktop's refresh rate where there is a choice.
bool find_mode(int width, int height, int bits, SDL_DisplayMode* found)
{
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    bool any = false;
    int best_score = 0;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.w != width || mode.h != height)
            continue;
        const int depth = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        const int score = std::abs(depth - bits) * 1000 + std::abs(mode.refresh_rate - desktop.refresh_rate);
        if (!any || score < best_score) {
            *found = mode;
            best_score = score;
            any = true;
        }
    }
    return any;
}

} // namespace

bool display_mode_pending(SDL_DisplayMode* mode)
{
    if (pending && mode)
        *mode = pending_mode;
    return pending;
}

} // namespace live

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD)
{
    if (!mode) {
        // Back to the desktop's mode.
        live::pending = false;
        if (live::window* w = live::demo_window(); w && w->sdl && w->fullscreen) {
            SDL_SetWindowFullscreen(w->sdl, 0);
            w->fullscreen = false;
        }
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (!live::video_ready())
        return DISP_CHANGE_FAILED;
    const int width = (mode->dmFields & DM_PELSWIDTH) ? static_cast<int>(mode->dmPelsWidth) : 0;
    const int height = (mode->dmFields & DM_PELSHEIGHT) ? static_cast<int>(mode->dmPelsHeight) : 0;
    const int bits = (mode->dmFields & DM_BITSPERPEL) ? static_cast<int>(mode->dmBitsPerPel) : 32;
    SDL_DisplayMode found{};
    if (!live::find_mode(width, height, bits, &found))
        return DISP_CHANGE_BADMODE;
    live::pending_mode = found;
    live::pending = true;
    return DISP_CHANGE_SUCCESSFUL;
}
