// The live backend's modal dialogs (dialog_modal.h) and DialogBoxParamA: a
// modal dialog in an SDL window of its own, titled with the template's title,
// laid out in the stand-in font's dialog units and painted in software
// (platform/surface/surface_paint.h). SDL's mouse, key and window events drive the dialog
// manager (platform/common/dialog_manager.h), which calls the procedure; the
// loop ends with EndDialog and returns its value.
//
// Placement: where the procedure moved the dialog, the window's frame goes
// there; otherwise the dialog is centred on the screen (DS_CENTERMOUSE is not
// followed: the pointer's place is not known before the dialog has a window on
// every display system). Topmost (HWND_TOPMOST) keeps the window above others,
// WS_EX_TOOLWINDOW keeps it off the task bar. For the setup dialog SDL_QUIT
// (the last window closed) counts as the window manager's close; a signal
// ends the process by that signal, once the display mode is back
// (box_signals.h).
// Limits: one font, no owner window to disable (the demo has none), no
// resizing. Returns -1 without a display, a font or the resource.
// Depends on SDL2 and SDL2_ttf.
#include "platform/common/dialog_manager.h"
#include "platform/common/read_ahead.h"
#include "platform/dialog_template.h"
#include "platform/live/dialog_hints.h"
#include "platform/live/dialog_modal.h"
#include "platform/live/box_signals.h"
#include "platform/live/live_keys.h"
#include "platform/live/sdl_video.h"
#include "platform/surface/dialog_font.h"
#include "platform/surface/surface_paint.h"
#include "platform/win32_window.h"

#include <SDL.h>

#include <cstdio>

namespace live {

namespace {

struct dialog_window {
    SDL_Window* sdl = nullptr;
    SDL_Surface* canvas = nullptr;
    int frame_left = 0, frame_top = 0;   // the window manager's frame, where known
    int placed_x = 0, placed_y = 0;
    bool placed = false;
};

Uint32 window_flags(const dialog::box& dialog)
{
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (dialog.source->ex_style & WS_EX_TOOLWINDOW)
        flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
    if (dialog.topmost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
}

// SetWindowPos places the frame; SDL places the client area inside it.
void apply_place(dialog_window& w, const dialog::box& dialog)
{
    if (!dialog.moved || (w.placed && w.placed_x == dialog.x && w.placed_y == dialog.y))
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w.sdl, &top, &left, &bottom, &right) == 0) {
        w.frame_left = left;
        w.frame_top = top;
    }
    SDL_SetWindowPosition(w.sdl, dialog.x + w.frame_left, dialog.y + w.frame_top);
    w.placed_x = dialog.x;
    w.placed_y = dialog.y;
    w.placed = true;
}

// A box that is not placed is centred with the frame the window manager puts
// around it, as Windows centres one; the manager puts the frame's corner
// where the hidden window stands.
void centre_with_frame(SDL_Window* window, const dialog::box& dialog)
{
    int left = 0, right = 0, top = 0, bottom = 0;
    SDL_Rect screen{};
    if (dialog.moved || !frame_before_mapping(window, &left, &right, &top, &bottom) ||
        SDL_GetDisplayBounds(0, &screen) != 0)
        return;
    SDL_SetWindowPosition(window, screen.x + (screen.w - dialog.width - left - right) / 2,
                          screen.y + (screen.h - dialog.height - top - bottom) / 2);
}

bool open_window(dialog_window& w, dialog::box& dialog, SDL_Window* owner,
                 const surface::dialog_font& font)
{
    // Painted in software and copied as it is: no renderer behind the surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click that gives the dialog the focus also presses what it lands on,
    // as on Windows. By default SDL drops a press read within 10 ms of a focus
    // change, measured when the events are read, not when they were made: a
    // dialog that was not scheduled for a moment (a busy machine, a slow first
    // paint) reads its focus and the viewer's click together and loses the click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const int x = dialog.moved ? dialog.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = dialog.moved ? dialog.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    w.sdl = SDL_CreateWindow(dialog.source->title, x, y, dialog.width, dialog.height,
                             window_flags(dialog));
    if (!w.sdl) {
        std::fprintf(stderr, "quiradel: no dialog window: %s\n", SDL_GetError());
        return false;
    }
    w.placed = dialog.moved;
    w.placed_x = dialog.x;
    w.placed_y = dialog.y;
    // The window's own surface, made before the window is shown: made later,
    // SDL might recreate the window for it, and the viewer would lose it.
    if (!SDL_GetWindowSurface(w.sdl)) {
        std::fprintf(stderr, "quiradel: no dialog surface: %s\n", SDL_GetError());
        return false;
    }
    // Transient for its owner (WM_TRANSIENT_FOR), and modal for it.
    if (owner)
        SDL_SetWindowModalFor(w.sdl, owner);
    // Painted before it is mapped, and said to be a dialog of one size.
    w.canvas = surface::render_dialog(dialog, font);
    give_dialog_hints(w.sdl, w.canvas, owner != nullptr);
    centre_with_frame(w.sdl, dialog);
    SDL_ShowWindow(w.sdl);
    // Where the procedure asked, the window stood when it was mapped, and a
    // window manager put its frame's corner there: it is not moved again now,
    // which would lose the viewer's first click (openbox drops it).
    if (dialog.source->style & DS_SETFOREGROUND) {
        SDL_RaiseWindow(w.sdl);
        SDL_SetWindowInputFocus(w.sdl);
    }
    return true;
}

void paint(dialog_window& w, dialog::box& dialog, const surface::dialog_font& font)
{
    if (!w.canvas)
        w.canvas = surface::render_dialog(dialog, font);
    else
        surface::paint_dialog(dialog, font, w.canvas);
    SDL_Surface* screen = SDL_GetWindowSurface(w.sdl);
    if (w.canvas && screen) {
        SDL_BlitSurface(w.canvas, nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(w.sdl);
    }
    dialog.changed = false;
}

// Input for no window in particular (keys sent before SDL saw the focus
// arrive) is the dialog's too: it is modal and the only window.
bool ours(Uint32 event_window, Uint32 window_id)
{
    return event_window == window_id || event_window == 0;
}

void handle(const SDL_Event& event, dialog::box& dialog, Uint32 window_id, bool message_box,
            bool* repaint)
{
    switch (event.type) {
    case SDL_QUIT:
        // A box watches the signals itself; its SDL_QUIT only says that the
        // last window was closed, which its own close event has said already.
        if (!message_box)
            dialog::close_request(dialog);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != window_id)
            break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            dialog::close_request(dialog);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            dialog::cancel_mode(dialog);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            *repaint = true;
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        if (ours(event.key.windowID, window_id)) {
            const SDL_Keymod mods = static_cast<SDL_Keymod>(event.key.keysym.mod);
            const WPARAM key = virtual_key(event.key.keysym.sym);
            // A held key repeats; Space must not press twice.
            if (key != 0 && !(event.key.repeat && key == VK_SPACE))
                dialog::key_down(dialog, key, (mods & KMOD_SHIFT) != 0, (mods & KMOD_ALT) != 0);
        }
        break;
    case SDL_KEYUP:
        if (ours(event.key.windowID, window_id))
            dialog::key_up(dialog, virtual_key(event.key.keysym.sym));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (ours(event.button.windowID, window_id) && event.button.button == SDL_BUTTON_LEFT)
            dialog::mouse_down(dialog, event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (ours(event.motion.windowID, window_id))
            dialog::mouse_move(dialog, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (ours(event.button.windowID, window_id) && event.button.button == SDL_BUTTON_LEFT)
            dialog::mouse_up(dialog, event.button.x, event.button.y);
        break;
    default:
        break;
    }
}

} // namespace

INT_PTR run_modal(const dialog_template& source, DLGPROC procedure, LPARAM param,
                  const modal_options& options)
{
    surface::dialog_font font;
    if (!surface::open_dialog_font(source.font, &font))
        return -1;
    dialog::box dialog;
    dialog::create(dialog, source, procedure, font.base_x, font.base_y);
    dialog::initialize(dialog, param);

    dialog_window w;
    if (!dialog.ended && open_window(w, dialog, options.owner, font)) {
        const Uint32 window_id = SDL_GetWindowID(w.sdl);
        paint(w, dialog, font);
        // On screen: part 1's pictures are read while the viewer chooses.
        read_ahead::start();
        while (!dialog.ended) {
            end_if_signalled();
            end_if_display_failed();
            // Polled, not waited for: SDL 2.26 wakes a waiting loop by sending
            // an event to the window it waited on, and an event that arrives
            // from another thread once this window is gone makes a BadWindow
            // error that ends the process.
            SDL_Event event;
            if (!SDL_PollEvent(&event)) {
                SDL_Delay(5);
                continue;
            }
            bool repaint = false;
            handle(event, dialog, window_id, options.message_box, &repaint);
            apply_place(w, dialog);
            if (!dialog.ended && (repaint || dialog.changed))
                paint(w, dialog, font);
        }
    }
    if (w.canvas)
        SDL_FreeSurface(w.canvas);
    if (w.sdl)
        SDL_DestroyWindow(w.sdl);
    surface::close_dialog_font(&font);
    return dialog.ended ? dialog.result : -1;
}

} // namespace live

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND, DLGPROC procedure, LPARAM param)
{
    const dialog_template* source = find_dialog_resource(instance, template_name);
    if (!source || !procedure) {
        std::fprintf(stderr, "quiradel: no such dialog resource\n");
        return -1;
    }
    if (!live::video_ready())
        return -1;
    return live::run_modal(*source, procedure, param, {});
}
