// The desert's sun: where the sky wall shows it and where it stands seen
// from the pyramid, so that the ground's shadow falls away from it.
#pragma once

#include <cmath>

namespace assetgen {

// On the sky wall: s runs once around it (the wall's point at s lies at
// x = 16 sin(2 pi s), z = 16 cos(2 pi s)); t is the height over the wall's
// foot in units of its height, which equals its radius (16).
constexpr float sun_wall_s = 0.30f, sun_wall_t = 0.42f;

struct sun_bearing {
    float x, z;          // unit vector along the ground towards the sun
    float tan_elevation; // height over distance, seen from the wall's centre
};

inline sun_bearing desert_sun()
{
    const float a = 6.2831853f * sun_wall_s;
    return {std::sin(a), std::cos(a), sun_wall_t};
}

} // namespace assetgen
