// The live backend's message boxes: an SDL message box above the demo window,
// and the same words on stderr as "caption: text", so that a terminal user and
// a script see every message. With no display the box is only written, and
// answers as its default button would.
// Depends on SDL2.
#include "platform/live/live_window.h"
#include "platform/live/sdl_video.h"
#include "platform/win32_window.h"

#include <cstdio>

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    std::fflush(stderr);

    const bool yes_no = (type & MB_TYPEMASK) == MB_YESNO;
    const int default_answer = yes_no ? IDYES : IDOK;
    if (!live::video_ready())
        return default_answer;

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
    live::window* above = live::demo_window();
    SDL_MessageBoxData box{};
    box.flags = flags;
    box.window = above ? above->sdl : nullptr;
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    box.numbuttons = yes_no ? 2 : 1;
    box.buttons = yes_no ? yes_no_buttons : ok_buttons;
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0 || answer < 0)
        return default_answer;
    return answer;
}
