// The painter's colours read back from a painted 32-bit surface, compared and
// printed, for the picture tests.
#pragma once

#include "platform/common/classic_look.h"
#include "platform/common/dialog_manager.h"

#include <SDL.h>

#include <cstring>
#include <ostream>

namespace classic {

inline std::ostream& operator<<(std::ostream& out, rgb c)
{
    return out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

} // namespace classic

// The colour of pixel (x, y) of a 32-bit surface.
inline classic::rgb colour_at(const SDL_Surface* picture, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * 4, 4);
    classic::rgb c{};
    SDL_GetRGB(value, picture->format, &c.r, &c.g, &c.b);
    return c;
}

// How many pixels of the area have the colour.
inline int count_colour(const SDL_Surface* picture, const dialog::rect& r, classic::rgb c)
{
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            n += colour_at(picture, x, y) == c;
    return n;
}
