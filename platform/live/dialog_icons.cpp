// The two message box icons the demo's boxes name, 32 x 32 pixels each, from
// plain geometry: "stop" is a red disc ringed in dark red with a white cross,
// "exclamation" a yellow triangle edged in black with a black '!'. Each casts a
// grey shadow down and to the right, as the classic icons do. Hard edges, no
// smoothing: the classic icons have none.
// Depends on SDL2 (the target surface).
#include "platform/live/dialog_icons.h"

#include "platform/common/message_box.h"

#include <cmath>
#include <cstring>

namespace live {

namespace {

struct colour {
    Uint8 r, g, b;
};

constexpr colour red{255, 0, 0};
constexpr colour dark_red{128, 0, 0};
constexpr colour white{255, 255, 255};
constexpr colour yellow{255, 255, 0};
constexpr colour black{0, 0, 0};
constexpr colour shadow{128, 128, 128};

constexpr int side = message_box::icon_pixels;
constexpr int shadow_offset = 2;

void put(SDL_Surface* target, int x, int y, colour c)
{
    SDL_Rect dot{x, y, 1, 1};
    SDL_FillRect(target, &dot, SDL_MapRGB(target->format, c.r, c.g, c.b));
}

// Distance of a pixel's middle from the segment a-b.
double from_segment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The stop icon at one pixel: transparent (false) outside the disc and its shadow.
bool stop_pixel(int i, int j, colour* c)
{
    const double x = i + 0.5, y = j + 0.5;
    const double middle = 15.0, radius = 14.5;
    const double d = std::hypot(x - middle, y - middle);
    if (d <= radius) {
        const bool cross = from_segment(x, y, 9.5, 9.5, 20.5, 20.5) <= 1.7 ||
                           from_segment(x, y, 20.5, 9.5, 9.5, 20.5) <= 1.7;
        *c = d > radius - 1.2 ? dark_red : (cross ? white : red);
        return true;
    }
    if (std::hypot(x - middle - shadow_offset, y - middle - shadow_offset) <= radius) {
        *c = shadow;
        return true;
    }
    return false;
}

// Inside the triangle with its apex at the top middle; edge is how far inside.
bool in_triangle(double x, double y, double* edge)
{
    const double apex_x = 15.0, apex_y = 1.0, base_y = 29.0, half = 14.5;
    if (y < apex_y || y > base_y)
        return false;
    const double reach = half * (y - apex_y) / (base_y - apex_y);
    const double left = apex_x - reach, right = apex_x + reach;
    if (x < left || x > right)
        return false;
    // The slanted sides are steep: their distance across is the sideways one, shortened.
    const double slope = half / (base_y - apex_y);
    const double sideways = std::fmin(x - left, right - x) / std::sqrt(1 + slope * slope);
    *edge = std::fmin(sideways, base_y - y);
    return true;
}

bool exclamation_pixel(int i, int j, colour* c)
{
    const double x = i + 0.5, y = j + 0.5;
    double edge = 0;
    if (in_triangle(x, y, &edge)) {
        const bool bar = y >= 9 && y <= 21 && std::fabs(x - 15.0) <= 2.0 - (y - 9) / 12.0;
        const bool dot = y >= 23 && y <= 26 && std::fabs(x - 15.0) <= 1.6;
        *c = edge < 1.3 || bar || dot ? black : yellow;
        return true;
    }
    if (in_triangle(x - shadow_offset, y - shadow_offset, &edge)) {
        *c = shadow;
        return true;
    }
    return false;
}

} // namespace

void paint_icon(SDL_Surface* target, const char* name, int x, int y)
{
    if (!name)
        return;
    bool (*pixel)(int, int, colour*) = nullptr;
    if (std::strcmp(name, message_box::icon_stop) == 0)
        pixel = stop_pixel;
    else if (std::strcmp(name, message_box::icon_exclamation) == 0)
        pixel = exclamation_pixel;
    if (!pixel)
        return;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            colour c{};
            if (pixel(i, j, &c))
                put(target, x + i, y + j, c);
        }
}

} // namespace live
