// The sea and the sky as the eye sees them: where a ray through a pixel meets
// each plane, which texture coordinates each layer has there, and how strongly
// it adds, all worked out from the scene's own numbers (the planes' transforms,
// corners and texture corners, the fade and the streaming) rather than from its
// code.
#pragma once

#include <cmath>
#include <vector>

namespace opening_planes {

const double cos87 = std::cos(87.0 * 3.14159265358979323846 / 180.0);
const double sin87 = std::sin(87.0 * 3.14159265358979323846 / 180.0);

// A point of a plane in its own coordinates, x and y from -1 to 1.
struct point {
    double x, y;
};

// The ray of slopes dx, dy from the eye. The sea is the square turned -87
// degrees about x and moved 1 out: (x, y cos87, -1 - y sin87).
inline point on_sea(double dx, double dy)
{
    const double y = dy / (cos87 - sin87 * dy);
    return {dx * (1.0 + y * sin87), y};
}
// The sky is turned +87 degrees and moved 0.1055 up and 1 out:
// (x, 0.1055 + y cos87, -1 + y sin87).
inline point on_sky(double dx, double dy)
{
    const double y = (dy - 0.1055) / (cos87 + sin87 * dy);
    return {dx * (1.0 - y * sin87), y};
}

inline double fade_at(int e)
{
    if (e < 4000)
        return 0.0;
    if (e < 16000)
        return (e - 4000) / 12000.0;
    return 1.0;
}
// The streaming: the speed (e - 24000) / 15000 from 24 s, times e.
inline double travel_at(int e)
{
    return e > 24000 ? e * ((e - 24000) / 15000.0) : 0.0;
}
inline double sea_scroll_at(int e)
{
    return travel_at(e) / 10000.0;
}
inline double sky_scroll_at(int e)
{
    return travel_at(e) / 30000.0;
}

// The colour's alpha at plane y: the first edge (y = -1) takes one alpha, the
// third corner's edge (y = 1) the other.
inline double sea_alpha(double fade, double y)
{
    return fade * (0.33 + (0.15 - 0.33) * (y + 1.0) / 2.0);
}
inline double sky_alpha(double fade, double y)
{
    return fade * (0.5 + (0.3 - 0.5) * (y + 1.0) / 2.0);
}

// One textured quad: at the first corner (-1, -1) it samples (s0, t0), and the
// picture repeats s_repeat times across x and t_repeat times along y.
struct layer {
    int slot;
    double s0, t0;
    double s_repeat, t_repeat;

    double s(point p) const { return s0 + s_repeat * (p.x + 1.0) / 2.0; }
    double t(point p) const { return t0 + t_repeat * (p.y + 1.0) / 2.0; }
};

// Ocean, foam A and foam B, each circling with u = cos(.), v = sin(.).
inline std::vector<layer> sea_layers(int e)
{
    const double scroll = sea_scroll_at(e);
    return {
        {0, std::cos(e / 10000.0), scroll + std::sin(e / 10000.0), 2, 2},
        {1, std::cos(e / 19000.0 + 0.93), scroll + std::sin(e / 17500.0 + 0.76), 2, 2},
        {1, std::cos(e / 16300.0 + 1.25), scroll + std::sin(e / 13500.0 + 1.32), 2, 2},
    };
}
// Cloud, still across; mist, drifting.
inline std::vector<layer> sky_layers(int e)
{
    const double scroll = sky_scroll_at(e);
    return {
        {2, 0.0, -scroll, 3, 2},
        {3, std::cos(e / 32057.0 + 0.457), std::sin(e / 34560.0 + 0.12) - scroll, 3, 2},
    };
}

} // namespace opening_planes
