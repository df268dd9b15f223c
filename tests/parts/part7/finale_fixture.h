// What the finale's pixel tests share: the framework and particle objects, the
// ten slots filled with pictures that show only what a test asks for, and
// where a point in front of the eye lands on screen.
#pragma once

#include "tests/support/fixture_textures.h"

namespace finale_test {

// Creates framework and particles once per process, sizes the drawing area,
// and empties the pool with its clock not yet started.
void prepare_objects(int width, int height);

// part7_init where there are no pictures (every slot left 0), then every slot
// neutral: black where a layer adds its picture, white where it multiplies
// (the masks, slots 3 and 4), so that nothing shows on screen but the clear
// colour until a test puts a picture in.
void start_part(int width, int height);

// The n-th file's quadrant picture (fixture::quadrants_for(n)) in slot n.
void show_file(int slot);
void show_colour(int slot, fixture::colour c);

// The quadrant of a repeating quadrant picture at texture coordinates (s, t):
// row 0 of the picture, its top, lies at t = 0.
int quadrant_at(double s, double t);

// Pixel (from the left, from the top) where an eye-space point lands under
// the finale's projection: a 20 degree field of view.
struct pixel_at {
    int x, y;
};
pixel_at project(double x, double y, double z, int width, int height);

} // namespace finale_test
