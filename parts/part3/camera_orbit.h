// The pyramid scene's camera: it circles the pyramid on a circle of radius 4
// whose centre slides back and forth along +z, always at a height equal to its
// distance from the vertical axis, so it looks down at the origin at 45 degrees.
#pragma once

struct camera_orbit {
    float orbit_angle;    // radians around the vertical axis
    float orbit_offset;   // shift of the circle's centre along +z
    float orbit_speed;    // units per second; flips at the bounds
};

constexpr camera_orbit orbit_start = {0.0f, 1.1f, 0.2f};

// Moves the camera on by frame_time ms. The bounds are tested after the step
// and the offset is not clamped, so it may pass a bound by one step.
void orbit_step(camera_orbit& orbit, int frame_time);

struct eye_point {
    double x, y, z;
};

// Never lower than 1.0, even right above the axis.
eye_point orbit_eye(const camera_orbit& orbit);
