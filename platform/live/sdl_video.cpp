#include "platform/live/sdl_video.h"

#include "platform/live/box_signals.h"

#include <SDL.h>

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace live {

namespace {

enum class video_state { unknown, ready, missing };
video_state state = video_state::unknown;

bool asked_for(const char* driver)
{
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && std::strcmp(wanted, driver) == 0;
}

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

// The first X protocol error since video started (another client destroyed
// a demo window, say). Xlib calls the handler inside its own error path,
// where SDL's handler, giving the mode back through libXrandr, would deadlock
// and Xlib's default would exit there: the handler only notes it, and the
// loops end the demo (end_if_display_failed) outside it.
volatile bool failed = false;
XErrorEvent first_error{};

int protocol_error(Display*, XErrorEvent* error)
{
    if (!failed) {
        first_error = *error;
        failed = true;
    }
    return 0;
}

// The displays the environment names, none of which SDL could open.
void say_unopened(const char* x, const char* wayland)
{
    std::string named;
    if (x && *x)
        named = std::string("the X display \"") + x + "\" (DISPLAY)";
    if (wayland && *wayland)
        named += (named.empty() ? "" : " nor ") + std::string("the Wayland display \"") +
                 wayland + "\" (WAYLAND_DISPLAY)";
    if (named.empty())
        std::fprintf(stderr, "quiradel: no display (is DISPLAY or WAYLAND_DISPLAY set?)\n");
    else
        std::fprintf(stderr, "quiradel: no display: %s could not be opened\n", named.c_str());
}

} // namespace

void end_if_display_failed()
{
    if (!failed)
        return;
    char text[128] = "";
    XGetErrorText(first_error.display, first_error.error_code, text, sizeof text);
    std::fprintf(stderr,
                 "quiradel: the display refused a request (%s, request %d): another program "
                 "may have closed or changed a window of the demo\n",
                 text, first_error.request_code);
    std::fflush(stderr);
    // The mode back while the connection still works, from the windows that
    // hold it. Not SDL_Quit: it puts Xlib's default handler back before its
    // last requests, whose errors on windows already gone would exit inside
    // the exit. What else is refused now is only noted.
    for (Uint32 id = 1; id < 256; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN))
            SDL_SetWindowFullscreen(window, 0);
    }
    XSync(first_error.display, False);
    _exit(1);
}

bool video_ready()
{
    if (state != video_state::unknown)
        return state == video_state::ready;
    state = video_state::missing;
    // The backend watches the signals itself (box_signals.h): SDL's handlers
    // would turn SIGINT and SIGTERM into a close, whichever subsystem starts first.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
            // SDL fell back past the displays that are named: name them.
            say_unopened(x, wayland);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
    }
    if (driver && std::strcmp(driver, "x11") == 0) {
        XSetIOErrorHandler(display_lost);
        // In place of SDL's safety net; SDL still puts its own in for the
        // moments it expects an error (GL context creation), and ours back.
        XSetErrorHandler(protocol_error);
    }
    // SDL gives the desktop's display mode back when the process ends, and
    // before a signal ends it.
    std::atexit(SDL_Quit);
    watch_signals();
    state = video_state::ready;
    return true;
}

} // namespace live
