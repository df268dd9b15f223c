// The message box icons from plain geometry: "stop" is a red disc ringed in
// dark red with a white cross, "exclamation" a yellow triangle edged in black
// with a black '!', "information" a white disc ringed in black with a blue
// 'i'. Each casts a grey shadow down and to the right, as the classic icons
// do. Hard edges, no smoothing: the classic icons have none.
#include "platform/common/classic_icons.h"

#include "platform/common/message_box.h"

#include <cmath>
#include <cstring>

namespace classic {

namespace {

constexpr int side = message_box::icon_pixels;
constexpr int shadow_offset = 2;
constexpr double disc_middle = 15.0, disc_radius = 14.5;

// Distance of a pixel's middle from the segment a-b.
double from_segment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A disc icon at one pixel: its ring, the inside the caller colours, or its shadow.
enum class disc_part { outside, ring, inside, shadow };

disc_part disc_at(double x, double y)
{
    const double d = std::hypot(x - disc_middle, y - disc_middle);
    if (d <= disc_radius)
        return d > disc_radius - 1.2 ? disc_part::ring : disc_part::inside;
    if (std::hypot(x - disc_middle - shadow_offset, y - disc_middle - shadow_offset) <= disc_radius)
        return disc_part::shadow;
    return disc_part::outside;
}

bool disc_pixel(double x, double y, rgb ring, rgb inside, rgb mark_colour, bool mark, rgb* c)
{
    switch (disc_at(x, y)) {
    case disc_part::outside:
        return false;
    case disc_part::ring:
        *c = ring;
        return true;
    case disc_part::inside:
        *c = mark ? mark_colour : inside;
        return true;
    case disc_part::shadow:
        *c = shadow;
        return true;
    }
    return false;
}

bool stop_pixel(int i, int j, rgb* c)
{
    const double x = i + 0.5, y = j + 0.5;
    const bool cross = from_segment(x, y, 9.5, 9.5, 20.5, 20.5) <= 1.7 ||
                       from_segment(x, y, 20.5, 9.5, 9.5, 20.5) <= 1.7;
    return disc_pixel(x, y, icon_dark_red, icon_red, icon_white, cross, c);
}

// The 'i': a round dot over a stem with a foot, down the disc's middle.
bool information_pixel(int i, int j, rgb* c)
{
    const double x = i + 0.5, y = j + 0.5;
    const bool dot = std::hypot(x - disc_middle, y - 8.5) <= 2.2;
    const bool stem = y >= 12 && y <= 23 && std::fabs(x - disc_middle) <= 1.8;
    const bool serif = y >= 12 && y <= 14 && x >= disc_middle - 4 && x <= disc_middle;
    const bool foot = y >= 21 && y <= 23 && std::fabs(x - disc_middle) <= 4.0;
    return disc_pixel(x, y, icon_black, icon_white, icon_blue, dot || stem || serif || foot, c);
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

bool exclamation_pixel(int i, int j, rgb* c)
{
    const double x = i + 0.5, y = j + 0.5;
    double edge = 0;
    if (in_triangle(x, y, &edge)) {
        const bool bar = y >= 9 && y <= 21 && std::fabs(x - 15.0) <= 2.0 - (y - 9) / 12.0;
        const bool dot = y >= 23 && y <= 26 && std::fabs(x - 15.0) <= 1.6;
        *c = edge < 1.3 || bar || dot ? icon_black : icon_yellow;
        return true;
    }
    if (in_triangle(x - shadow_offset, y - shadow_offset, &edge)) {
        *c = shadow;
        return true;
    }
    return false;
}

struct named_icon {
    const char* name;
    bool (*pixel)(int, int, rgb*);
};

constexpr named_icon icons[] = {
    {message_box::icon_stop, stop_pixel},
    {message_box::icon_exclamation, exclamation_pixel},
    {message_box::icon_information, information_pixel},
};

} // namespace

bool icon_pixel(const char* name, int i, int j, rgb* colour)
{
    if (!name || i < 0 || j < 0 || i >= side || j >= side)
        return false;
    for (const named_icon& icon : icons)
        if (std::strcmp(name, icon.name) == 0)
            return icon.pixel(i, j, colour);
    return false;
}

void paint_icon(target& to, const char* name, int x, int y)
{
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            rgb c{};
            if (icon_pixel(name, i, j, &c))
                to.fill({x + i, y + j, 1, 1}, c);
        }
}

} // namespace classic
