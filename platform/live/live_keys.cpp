/*
 * Turns an SDL key code into a Windows virtual-key code, by arithmetic for letters, digits and F1
 * to F12 and by a table search for the rest, with 0 for no match.
 */
#include "platform/live/live_keys.h"

namespace live {

namespace {

struct key_pair {
    SDL_Keycode sdl;
    WPARAM vk;
};

// Left and right modifiers, and both Enter keys, fold into one code each.
constexpr key_pair named_keys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},      {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
    {SDLK_LEFT, VK_LEFT},      {SDLK_UP, VK_UP},        {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},      {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},  {SDLK_RCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},      {SDLK_PAUSE, 0x13},      {SDLK_CAPSLOCK, 0x14},
    {SDLK_PAGEUP, 0x21},       {SDLK_PAGEDOWN, 0x22},   {SDLK_END, 0x23},
    {SDLK_HOME, 0x24},         {SDLK_INSERT, 0x2D},     {SDLK_DELETE, 0x2E},
    {SDLK_PRINTSCREEN, 0x2C},
};

} // namespace

WPARAM virtual_key(SDL_Keycode key)
{
    // SDL's letter codes are lower-case ASCII, virtual-key codes upper-case: SDLK_c is 'A' + 2,
    // 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<WPARAM>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<WPARAM>(key);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + static_cast<WPARAM>(key - SDLK_F1);
    for (const key_pair& pair : named_keys)
        if (pair.sdl == key)
            return pair.vk;
    return 0;
}

} // namespace live
