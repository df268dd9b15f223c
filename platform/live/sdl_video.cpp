#include "platform/live/sdl_video.h"

#include <SDL.h>

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace live {

namespace {

enum class video_state { unknown, ready, missing };
video_state state = video_state::unknown;

bool asked_for(const char* driver)
{
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && std::strcmp(wanted, driver) == 0;
}

} // namespace

// The X server went away (killed, or its session ended). Xlib would exit()
// after this, and SDL_Quit, run at exit, would wait for ever on the dead
// connection: end here, at once, with the failure status.
int display_lost(Display*)
{
    static const char line[] = "quiradel: lost the display (the X server went away)\n";
    const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
    (void)written;
    _exit(1);
}

bool video_ready()
{
    if (state != video_state::unknown)
        return state == video_state::ready;
    state = video_state::missing;
    // Nothing to look for: say so before SDL's own probing adds its noise.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland) && !std::getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "quiradel: no display (is DISPLAY or WAYLAND_DISPLAY set?)\n");
        return false;
    }
    // The screen saver may run unless the demo window holds it off.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quiradel: no display: %s\n", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* invisible : {"offscreen", "dummy"}) {
        if (driver && std::strcmp(driver, invisible) == 0 && !asked_for(invisible)) {
            std::fprintf(stderr, "quiradel: no display (is DISPLAY or WAYLAND_DISPLAY set?)\n");
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
    }
    if (driver && std::strcmp(driver, "x11") == 0)
        XSetIOErrorHandler(display_lost);
    // SDL gives the desktop's display mode back when the process ends.
    std::atexit(SDL_Quit);
    state = video_state::ready;
    return true;
}

} // namespace live
