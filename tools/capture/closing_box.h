// The box the demo ends with, as the live demo shows it over its last frame:
// the message box in the dialog manager's classic look, in a classic window
// frame with its caption bar, centred on the screen. The capture lays it over
// the last frame it wrote and holds that picture while the music plays out.
#pragma once

#include "platform/win32_types.h"

#include <cstdint>
#include <string>
#include <vector>

struct box_picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;   // top row first, opaque
};

// The whole box window at its own size in pixels, for a screen of the given
// width (long lines wrap at five eighths of it, as the classic box's do).
// False with the reason when no font for it is installed.
bool paint_message_box(const char* caption, const char* text, UINT type, int screen_width,
                       box_picture* out, std::string* error);

// The box over a frame (RGBA, top row first), centred and scaled by
// scale, smoothly: the frame stands for a screen 1 / scale times its size.
void lay_box_over(const box_picture& box, double scale, std::uint8_t* frame, int width, int height);
