// Where a pixel of the test framebuffer looks into the scene, worked out from
// the view alone: a 20-degree field over the height, the forest grid 6.6 in
// front of the eye, and the sea's unit square one unit ahead, tilted back 87
// degrees about its middle.
#pragma once

#include "tests/parts/part6/part6_scene.h"

namespace part6_test {

// A point of the forest grid: x from 0 (left edge) to 4, y from 0 (top edge)
// down to 3, so tile row r and column c cover [c, c + 1] x [r, r + 1].
struct grid_point {
    double x, y;
};
grid_point forest_point(int px, int py);
// How many framebuffer pixels one grid unit spans.
double forest_pixels_per_unit();

// A point of the sea's square, -1..1 each way: a to the right, b from the near
// edge (-1) to the far one (1).
struct sea_point {
    double a, b;
};
// False where the pixel looks above the horizon, past the square's far edge.
bool sea_point_at(int px, int py, sea_point& p);

// The texture coordinates of a sea layer at p, whose offset is (u, v): the
// picture repeats four times over the square.
struct tex_point {
    double s, t;
};
tex_point sea_texture_point(sea_point p, double u, double v);

} // namespace part6_test
