// Depends on SDL2 (SDL_syswm) and Xlib.
#include "platform/live/dialog_hints.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace live {

namespace {

// The Motif window manager hints: which functions the frame offers, and
// which parts of it are drawn (a border, the title and its menu, but neither
// the minimise nor the maximise button, which some managers keep otherwise).
struct motif_hints {
    // Written to the window as five format 32 items, which Xlib reads as longs even where a long
    // has 64 bits, so the field types and their order must stay as they are.
    unsigned long flags, functions, decorations;
    long input_mode;
    unsigned long status;
};
// The first two bits go in flags and mark the functions and decorations fields as filled in. Move
// and close are bits of functions (4 + 32 = 36); border, title and menu are bits of decorations (2
// + 8 + 16 = 26).
constexpr unsigned long motif_functions = 1UL << 0;
constexpr unsigned long motif_decorations = 1UL << 1;
constexpr unsigned long motif_move = 1UL << 2;
constexpr unsigned long motif_close = 1UL << 5;
constexpr unsigned long motif_border = 1UL << 1;
constexpr unsigned long motif_title = 1UL << 3;
constexpr unsigned long motif_menu = 1UL << 4;

// A property's 32-bit items, as Xlib hands them (one unsigned long each);
// none where the window has no such property of that type.
std::vector<unsigned long> property_items(Display* display, Window window, Atom property, Atom type,
                                          long most)
{
    Atom got_type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // The length is counted in 32-bit units, so items past it are left out. A missing property
    // still counts as Success, but with format 0, which the format check turns into an empty list.
    if (XGetWindowProperty(display, window, property, 0, most, False, type, &got_type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    // Xlib may hand back a buffer even when the format was not the one wanted, so it is freed
    // outside the condition.
    if (data)
        XFree(data);
    return items;
}

void set_type_dialog(Display* display, Window window)
{
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    motif_hints motif{motif_functions | motif_decorations, motif_move | motif_close,
                      motif_border | motif_title | motif_menu, 0, 0};
    const Atom motif_atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, motif_atom, motif_atom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&motif), 5);
}

// A box above its owner window (WM_TRANSIENT_FOR, which SDL sets) also says
// it is modal for it, so that the manager keeps it above the owner and gives
// it the focus when the owner is clicked. Added to the states SDL has set.
void set_modal(Display* display, Window window)
{
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    // The states are read first so that a window already marked modal does not get the atom twice.
    const std::vector<unsigned long> states = property_items(display, window, state, XA_ATOM, 64);
    if (std::find(states.begin(), states.end(), modal) != states.end())
        return;
    // Appending leaves the states already there in place; replacing would wipe them.
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(&modal), 1);
}

void set_fixed_size(Display* display, Window window, int width, int height)
{
    XSizeHints* hints = XAllocSizeHints();
    if (!hints)
        return;
    long supplied = 0;
    // Hints already on the window are read in first, so that setting them again changes only the
    // two sizes. Where there are none, the zeroed structure is used as allocated.
    XGetWMNormalHints(display, window, hints, &supplied);
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
}

// The picture as the window's background pixmap, in the window's own visual.
void set_background(Display* display, Window window, const SDL_Surface* picture)
{
    // The pixels are read as Uint32 and packed with eight bits a colour, so another pixel size or
    // a shallower window gets no background.
    XWindowAttributes attributes{};
    if (!picture || !XGetWindowAttributes(display, window, &attributes) ||
        attributes.depth < 24 || picture->format->BytesPerPixel != 4)
        return;
    // With no data and a line length of 0, Xlib works out bytes_per_line itself, and the
    // allocation below relies on it.
    XImage* image = XCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                                 ZPixmap, 0, nullptr, static_cast<unsigned>(picture->w),
                                 static_cast<unsigned>(picture->h), 32, 0);
    if (!image)
        return;
    const SDL_PixelFormat* format = picture->format;
    // Taken from malloc because XDestroyImage releases the data along with the image.
    image->data = static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * picture->h));
    if (!image->data) {
        XDestroyImage(image);
        return;
    }
    for (int y = 0; y < picture->h; ++y) {
        // Rows are found by pitch, in bytes, since a surface's rows may be padded beyond their
        // width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                          static_cast<size_t>(y) * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(row[x], format, &r, &g, &b);
            // Red goes in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 255, 128, 0 becomes
            // 0xFF8000.
            XPutPixel(image, x, y,
                      (static_cast<unsigned long>(r) << 16) | (static_cast<unsigned long>(g) << 8) | b);
        }
    }
    // The pixmap takes the window's depth, because X refuses a background pixmap of a different
    // one.
    const Pixmap pixmap = XCreatePixmap(display, window, static_cast<unsigned>(picture->w),
                                        static_cast<unsigned>(picture->h),
                                        static_cast<unsigned>(attributes.depth));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(picture->w),
              static_cast<unsigned>(picture->h));
    XFreeGC(display, gc);
    XDestroyImage(image);   // and its data
    XSetWindowBackgroundPixmap(display, window, pixmap);
    XFreePixmap(display, pixmap);   // the window keeps its own reference
}

} // namespace

void give_dialog_hints(SDL_Window* window, const SDL_Surface* picture, bool has_owner)
{
    SDL_SysWMinfo info;
    // SDL reads the version from the structure before filling it in, so it must be set before the
    // call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    const Window x_window = info.info.x11.window;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    set_type_dialog(display, x_window);
    set_fixed_size(display, x_window, width, height);
    if (has_owner)
        set_modal(display, x_window);
    set_background(display, x_window, picture);
    // Sends the buffered requests now, ahead of the caller showing the window.
    XFlush(display);
}

// The four sides are written only when this returns true. With 4 pixels left and right,
// centre_with_frame puts a 300 pixel wide dialog on a 1920 pixel screen at (1920 - 300 - 8) / 2 =
// 806.
bool frame_before_mapping(SDL_Window* window, int* left, int* right, int* top, int* bottom)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    const Window x_window = info.info.x11.window;
    const Window root = DefaultRootWindow(display);
    // Asked for only if it exists: when no client has ever named this atom, the result is None and
    // no manager can have set it.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    if (check == None || property_items(display, root, check, XA_WINDOW, 1).empty())
        return false;   // no manager: no frame
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = x_window;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    // Sent to the root window with the substructure masks, which is how a window manager receives
    // requests from clients.
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    // The answer arrives as a property on the window, so it is polled: 40 tries 5 ms apart, about
    // 200 ms at worst, during which the calling thread is held up.
    for (int tries = 0; tries < 40; ++tries) {
        const std::vector<unsigned long> sides = property_items(display, x_window, extents, XA_CARDINAL, 4);
        if (sides.size() == 4) {
            *left = static_cast<int>(sides[0]);
            *right = static_cast<int>(sides[1]);
            *top = static_cast<int>(sides[2]);
            *bottom = static_cast<int>(sides[3]);
            return true;
        }
        SDL_Delay(5);
    }
    // No answer in time: the caller leaves the window where SDL centred it.
    return false;
}

} // namespace live
