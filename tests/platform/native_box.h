// A message box laid out and made in the native dialog font, as the live
// backend and the capture make theirs, for the picture tests.
#pragma once

#include "platform/common/dialog_manager.h"
#include "platform/common/message_box.h"
#include "platform/surface/dialog_font.h"

#include <SDL.h>

#include <string>

struct native_box {
    native_box() = default;
    native_box(const native_box&) = delete;
    native_box& operator=(const native_box&) = delete;
    ~native_box() { surface::close_dialog_font(&font); }

    // False where SDL or the font will not open.
    bool open(const char* text, const char* caption, UINT type, int wrap_width = 640)
    {
        if (SDL_Init(0) != 0 || !surface::open_dialog_font(surface::message_box_font, &font))
            return false;
        message_box::lay_out(layout, text, caption, type, font.base_x, font.base_y,
                             [this](const std::string& line) { return surface::text_width(font, line); },
                             wrap_width);
        dialog::create(box, layout.dialog, message_box::message_box_proc, font.base_x, font.base_y);
        dialog::initialize(box, 0);
        return true;
    }

    surface::dialog_font font;
    message_box::layout layout;
    dialog::box box;
};
