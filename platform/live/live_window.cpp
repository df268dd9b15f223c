// The live backend's window classes, the demo window and its message queue.
// SDL events become the messages of the window procedure: window close as
// WM_CLOSE, size changes as WM_SIZE with the drawable's size (0 x 0 and
// SIZE_MINIMIZED when minimised), focus as WM_ACTIVATE, keys as WM_KEYDOWN and
// WM_KEYUP with virtual-key codes (WM_SYSKEYDOWN while Alt is held, which
// DefWindowProcA leaves alone). SIGINT and SIGTERM arrive as WM_CLOSE too.
// While the window is active the procedure is asked about SC_SCREENSAVE once;
// if it swallows it, the screen saver is held off until the window is left.
// One demo window is supported; the dialog has its own.
// Depends on SDL2.
#include "platform/live/box_signals.h"
#include "platform/live/live_keys.h"
#include "platform/live/live_window.h"
#include "platform/live/sdl_video.h"
#include "platform/win32_window.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>

namespace live {

namespace {

std::map<std::string, WNDPROC> classes;
window* the_window = nullptr;
std::deque<MSG> posted;      // posted by the program: handled before input
std::deque<MSG> input;       // from SDL's event queue
bool quit_posted = false;
int quit_code = 0;
int cursor_count = 0;
bool screen_saver_allowed = true;

MSG message_for(window* w, UINT message, WPARAM wparam, LPARAM lparam)
{
    return MSG{handle_of(w), message, wparam, lparam, static_cast<DWORD>(SDL_GetTicks()), {0, 0}};
}

// Packs a key event in the layout of a Win32 key message: repeat count low, scan code in bits 16
// to 23, flags above. The scan code is SDL's own number: releasing A (4) without Alt gives
// 0xC0040001.
LPARAM key_lparam(const SDL_KeyboardEvent& key, bool up)
{
    DWORD bits = 1;                                                // repeat count
    bits |= (static_cast<DWORD>(key.keysym.scancode) & 0xFF) << 16;
    if (key.keysym.mod & KMOD_ALT)
        bits |= 1u << 29;
    if (key.repeat || up)
        bits |= 1u << 30;                                          // was down before
    if (up)
        bits |= 1u << 31;
    return static_cast<LPARAM>(bits);
}

// Asks the procedure whether the screen saver may start; it holds it off by
// not passing SC_SCREENSAVE on to DefWindowProcA.
void ask_about_screen_saver(window* w)
{
    // DefWindowProcA sets this flag during the direct call below, so it has to be cleared first:
    // still false afterwards means the procedure kept the request to itself.
    screen_saver_allowed = false;
    w->procedure(handle_of(w), WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    if (screen_saver_allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void translate_window_event(window* w, const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        input.push_back(message_for(w, WM_CLOSE, 0, 0));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (!(SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MINIMIZED))
            post_size(w, (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MAXIMIZED) ? SIZE_MAXIMIZED
                                                                           : SIZE_RESTORED);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        input.push_back(message_for(w, WM_SIZE, SIZE_MINIMIZED, 0));
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        post_size(w, SIZE_MAXIMIZED);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        post_size(w, SIZE_RESTORED);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        input.push_back(message_for(w, WM_ACTIVATE, WA_ACTIVE, 0));
        // Called while events are being polled, so the procedure runs here inside PeekMessageA,
        // before it is given the WM_ACTIVATE queued above.
        ask_about_screen_saver(w);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        input.push_back(message_for(w, WM_ACTIVATE, WA_INACTIVE, 0));
        SDL_EnableScreenSaver();
        break;
    default:
        break;
    }
}

void translate(const SDL_Event& event)
{
    window* w = the_window;
    // Events are dropped until SetPixelFormat has made the SDL window; the cases below need it to
    // match IDs and read sizes.
    if (!w || !w->sdl)
        return;
    switch (event.type) {
    case SDL_QUIT:
        input.push_back(message_for(w, WM_CLOSE, 0, 0));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID == SDL_GetWindowID(w->sdl))
            translate_window_event(w, event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool up = event.type == SDL_KEYUP;
        const WPARAM vk = virtual_key(event.key.keysym.sym);
        if (vk == 0)
            break;
        // Alt's own release can arrive with the Alt modifier already cleared; testing the key as
        // well still makes it WM_SYSKEYUP.
        const bool system = (event.key.keysym.mod & KMOD_ALT) || vk == VK_MENU;
        const UINT message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
        input.push_back(message_for(w, message, vk, key_lparam(event.key, up)));
        break;
    }
    default:
        break;
    }
}

void pump_events()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        translate(event);
}

bool take(std::deque<MSG>& queue, MSG* message, UINT remove)
{
    if (queue.empty())
        return false;
    *message = queue.front();
    if (remove & PM_REMOVE)
        queue.pop_front();
    return true;
}

// A window drawn at another size than its mode's has not really switched.
bool switched(window* w, const SDL_DisplayMode& mode)
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(w->sdl, &width, &height);
    return width == mode.w && height == mode.h;
}

} // namespace

// The display can still refuse the mode that it listed when the window takes
// it. Then the demo goes on as after a refused mode and a Yes: windowed at the
// chosen size, with the pointer, and stderr says so.
void switch_to_fullscreen(window* w, const SDL_DisplayMode& mode)
{
    SDL_SetWindowDisplayMode(w->sdl, &mode);
    const bool taken = SDL_SetWindowFullscreen(w->sdl, SDL_WINDOW_FULLSCREEN) == 0;
    w->fullscreen = taken;
    if (taken && switched(w, mode))
        return;
    std::fprintf(stderr,
                 "quiradel: the display did not take %dx%d when the window was shown (%s); "
                 "playing in a window of that size instead\n",
                 mode.w, mode.h, taken ? "it kept another size" : SDL_GetError());
    // This window leaves fullscreen itself: it may not be the demo's window yet.
    if (taken) {
        SDL_SetWindowFullscreen(w->sdl, 0);
        w->fullscreen = false;
    }
    ChangeDisplaySettingsA(nullptr, 0);   // forgets the pending mode
    SDL_SetWindowBordered(w->sdl, SDL_TRUE);
    SDL_SetWindowResizable(w->sdl, SDL_TRUE);
    SDL_SetWindowSize(w->sdl, w->width, w->height);
    SDL_ShowCursor(SDL_ENABLE);
}

window* demo_window()
{
    return the_window;
}

// Measures the size now and queues it with the posted messages, so it is taken ahead of waiting
// input. The drawable counts pixels: a 640 x 480 window at twice the density posts 1280 x 960,
// packed as 0x03C00500.
void post_size(window* w, WPARAM kind)
{
    int width = w->width;
    int height = w->height;
    if (w->sdl)
        SDL_GL_GetDrawableSize(w->sdl, &width, &height);
    posted.push_back(message_for(w, WM_SIZE, kind,
                                 MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height))));
}

} // namespace live

ATOM RegisterClassA(const WNDCLASSA* window_class)
{
    if (!window_class || !window_class->lpszClassName || !window_class->lpfnWndProc)
        return 0;
    // emplace leaves an existing entry alone, so registering a name twice fails with 0 and keeps
    // the first procedure. New classes get 1, 2 and so on.
    const auto inserted =
        live::classes.emplace(window_class->lpszClassName, window_class->lpfnWndProc);
    return inserted.second ? static_cast<ATOM>(live::classes.size()) : 0;
}

HICON LoadIconA(HINSTANCE, LPCSTR)
{
    return nullptr;  // the window keeps the desktop's own icon
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR)
{
    return nullptr;  // SDL's arrow
}

// Makes only the record of the window; the SDL window follows in SetPixelFormat, and is hidden
// until ShowWindow. Fails for an unregistered class, a second window or no video.
HWND CreateWindowExA(DWORD, LPCSTR class_name, LPCSTR title, DWORD style, int, int, int width,
                     int height, HWND, HMENU, HINSTANCE, void*)
{
    const auto found = live::classes.find(class_name ? class_name : "");
    if (found == live::classes.end() || live::the_window || !live::video_ready())
        return nullptr;
    auto* w = new live::window{found->second, style, width, height, {}, nullptr, false};
    std::strncpy(w->title, title ? title : "", sizeof w->title - 1);
    // Set before WM_CREATE, so that calls the procedure makes from that message already find the
    // window.
    live::the_window = w;
    w->procedure(live::handle_of(w), WM_CREATE, 0, 0);
    return live::handle_of(w);
}

BOOL DestroyWindow(HWND handle)
{
    live::window* w = live::window_of(handle);
    if (!w || w != live::the_window)
        return FALSE;
    // WM_DESTROY goes first, while the SDL window still exists, so the procedure can still release
    // its GL context and DC. The record is deleted last; handles to it are dead from then on.
    w->procedure(handle, WM_DESTROY, 0, 0);
    if (w->sdl)
        SDL_DestroyWindow(w->sdl);
    live::the_window = nullptr;
    delete w;
    return TRUE;
}

BOOL ShowWindow(HWND handle, int command)
{
    live::window* w = live::window_of(handle);
    if (!w || !w->sdl)
        return FALSE;
    if (command == SW_HIDE) {
        SDL_HideWindow(w->sdl);
        return TRUE;
    }
    SDL_ShowWindow(w->sdl);
    SDL_DisplayMode mode{};
    if ((w->style & WS_POPUP) && live::display_mode_pending(&mode))
        live::switch_to_fullscreen(w, mode);
    live::post_size(w, SIZE_RESTORED);
    return TRUE;
}

BOOL SetForegroundWindow(HWND handle)
{
    live::window* w = live::window_of(handle);
    if (!w || !w->sdl)
        return FALSE;
    SDL_RaiseWindow(w->sdl);
    return TRUE;
}

HWND SetFocus(HWND handle)
{
    live::window* w = live::window_of(handle);
    if (w && w->sdl)
        SDL_SetWindowInputFocus(w->sdl);
    return nullptr;
}

// Each call allocates a new DC, which the caller gives back through ReleaseDC. Its pixel format is
// 0 until SetPixelFormat records one in it.
HDC GetDC(HWND handle)
{
    live::window* w = live::window_of(handle);
    if (!w)
        return nullptr;
    return live::handle_of(new live::device_context{w, 0});
}

int ReleaseDC(HWND handle, HDC dc)
{
    live::device_context* context = live::dc_of(dc);
    if (!context || context->owner != live::window_of(handle))
        return 0;
    delete context;
    return 1;
}

BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT remove)
{
    // The demo's loop asks between frames: a signal or a refused request ends it here.
    live::end_if_signalled();
    live::end_if_display_failed();
    if (live::take(live::posted, message, remove))
        return TRUE;
    if (live::quit_posted) {
        *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(live::quit_code), 0, 0, {0, 0}};
        if (remove & PM_REMOVE)
            live::quit_posted = false;
        return TRUE;
    }
    if (live::input.empty())
        live::pump_events();
    return live::take(live::input, message, remove) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*)
{
    return FALSE;  // nothing here reads characters
}

LRESULT DispatchMessageA(const MSG* message)
{
    live::window* w = live::window_of(message->hwnd);
    // Queued messages can outlive their window, since DestroyWindow does not empty the queues; a
    // handle that is not the current window's is dropped here.
    if (!w || w != live::the_window)
        return 0;
    return w->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exit_code)
{
    live::quit_posted = true;
    live::quit_code = exit_code;
}

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wparam, LPARAM)
{
    if (message == WM_SYSCOMMAND) {
        // Windows keeps the low four bits of the command for itself: 0xF063 masked is 0xF060,
        // SC_CLOSE.
        switch (wparam & 0xFFF0) {
        case SC_SCREENSAVE:
        case SC_MONITORPOWER:
            live::screen_saver_allowed = true;
            return 0;
        case SC_CLOSE:
            live::posted.push_back(live::message_for(live::window_of(handle), WM_CLOSE, 0, 0));
            return 0;
        default:
            return 0;
        }
    }
    // DestroyWindow deletes the window before it returns, so a procedure that passes WM_CLOSE on
    // must not use it afterwards.
    if (message == WM_CLOSE)
        DestroyWindow(handle);
    return 0;
}

int ShowCursor(BOOL show)
{
    live::cursor_count += show ? 1 : -1;
    // A count, as in Win32: the first hide gives -1 and hides the cursor, a second gives -2, and
    // then two shows are needed to bring it back to 0.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(live::cursor_count >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return live::cursor_count;
}
