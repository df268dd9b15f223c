// The live backend's MessageBoxA: the classic box (platform/common/
// message_box.h) in a window of its own, drawn and driven like the setup
// dialog, centred on the screen, topmost, above the demo window where there
// is one, and focused as it appears. The same words go to stderr as
// "caption: text", so that a terminal user and a script see every message,
// and under them the failure's cause where the port layer knows it.
// SDL's own message box stands in only where the box's window cannot be made
// (no font, say); with no display at all the box is only written, and answers
// as its default button would.
// Depends on SDL2 and SDL2_ttf.
#include "platform/common/failure_cause.h"
#include "platform/common/message_box.h"
#include "platform/live/dialog_modal.h"
#include "platform/live/live_window.h"
#include "platform/live/sdl_video.h"
#include "platform/surface/dialog_font.h"
#include "platform/win32_window.h"

#include <SDL_ttf.h>


namespace {

int screen_width()
{
    SDL_Rect screen{0, 0, 1024, 768};
    SDL_GetDisplayBounds(0, &screen);
    return screen.w;
}

int drawn_box(const char* text, const char* caption, UINT type, SDL_Window* owner)
{
    surface::dialog_font font;
    if (!surface::open_dialog_font(surface::message_box_font, &font))
        return -1;
    message_box::layout box;
    message_box::lay_out(box, text, caption, type, font.base_x, font.base_y,
                         [&font](const std::string& line) { return surface::text_width(font, line); },
                         message_box::wrap_width_on_screen(screen_width()));
    surface::close_dialog_font(&font);
    live::modal_options options;
    options.message_box = true;
    options.owner = owner;
    return static_cast<int>(
        live::run_modal(box.dialog, message_box::message_box_proc, 0, options));
}

int sdl_box(const char* text, const char* caption, UINT type, SDL_Window* owner)
{
    const bool yes_no = (type & MB_TYPEMASK) == MB_YESNO;
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP:
        flags = SDL_MESSAGEBOX_ERROR;
        break;
    case MB_ICONEXCLAMATION:
        flags = SDL_MESSAGEBOX_WARNING;
        break;
    default:
        break;
    }
    const SDL_MessageBoxButtonData ok_buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"},
    };
    const SDL_MessageBoxButtonData yes_no_buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
    };
    SDL_MessageBoxData data{};
    data.flags = flags;
    data.window = owner;
    data.title = caption;
    data.message = text;
    data.numbuttons = yes_no ? 2 : 1;
    data.buttons = yes_no ? yes_no_buttons : ok_buttons;
    int answer = 0;
    // A box closed without a button is not a Yes.
    if (SDL_ShowMessageBox(&data, &answer) != 0 || answer < 0)
        return yes_no ? IDNO : IDOK;
    return answer;
}

} // namespace

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    text = text ? text : "";
    caption = caption ? caption : "";
    echo_message_box(caption, text);

    if (!live::video_ready())
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    live::window* above = live::demo_window();
    SDL_Window* owner = above ? above->sdl : nullptr;
    const int answer = drawn_box(text, caption, type, owner);
    return answer > 0 ? answer : sdl_box(text, caption, type, owner);
}
