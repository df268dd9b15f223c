/*
 * Advances the orbit by the frame time, then derives the eye from its angle and offset.
 */
#include "parts/part3/camera_orbit.h"

#include <cmath>

void orbit_step(camera_orbit& orbit, int frame_time)
{
    const float ft = static_cast<float>(frame_time);
    // Half a radian per second, so a full turn takes about 12.6 s.
    orbit.orbit_angle += ft * 0.0005f;
    // A 20 ms frame at speed 0.2 adds 0.004.
    orbit.orbit_offset += ft * orbit.orbit_speed * 0.001f;
    if (orbit.orbit_offset < 1.1f || orbit.orbit_offset > 8.0f)
        orbit.orbit_speed = -orbit.orbit_speed;
}

eye_point orbit_eye(const camera_orbit& orbit)
{
    const double angle = static_cast<double>(orbit.orbit_angle);
    const double x = 4.0 * std::sin(angle);
    const double z = 4.0 * std::cos(angle) + static_cast<double>(orbit.orbit_offset);
    const double r = std::sqrt(x * x + z * z);
    return {x, r > 1.0 ? r : 1.0, z};
}
