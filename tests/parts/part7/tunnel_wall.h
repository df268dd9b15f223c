// The tunnel as the eye should see it: through a pixel, which sector's wall
// is met, where on its picture, how far in front of the eye, and the colour
// the frame should give it, worked out from the tube's shape and not from
// the drawing code. Every radius may differ; slot 0 holds file 0's quadrants.
#pragma once

#include "tests/parts/part7/eye_space.h"

#include <string>
#include <vector>

namespace finale_test {

struct tunnel_look {
    transform camera;       // world to eye
    double radii[4];        // ring_radius, by ring
    double scroll;          // t at the open end
    bool fogged;
    double fog_level;
};

struct wall_view {
    bool hit = false;
    int sector = 0;         // 0 to 11, 30 degrees each from the x axis
    double s = 0, t = 0;    // texture coordinates
    double eye_depth = 0;   // distance in front of the eye
    double grey = 0;        // the vertex colour there
};

// Through the point (x, y) of the screen in pixels from the top left; the
// centre of pixel (i, j) is (i + 0.5, j + 0.5).
wall_view wall_through(const tunnel_look& look, double x, double y, int width, int height);

struct wall_check {
    int checked = 0;                    // wall pixels clear of every edge
    int differing = 0;
    std::vector<std::string> first_differing;
};

// Every pixel of the frame whose neighbourhood shows one quadrant of one
// sector is compared with the colour the look gives it.
wall_check check_wall(const tunnel_look& look, int width, int height, int tolerance);

} // namespace finale_test
