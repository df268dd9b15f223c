// What the finale's pixel tests share: solid-colour textures in the shared
// slots, the framework and particle objects, and where a point lands on screen.
#pragma once

#include <GL/gl.h>

namespace finale_test {

struct rgb8 {
    int r, g, b;
};

// A 2 x 2 texture of one colour, as the demo's loader would make it.
GLuint solid_texture(rgb8 colour);

// Creates framework and particles once per process, sizes the drawing area,
// and empties the pool with its clock not yet started.
void prepare_objects(int width, int height);

// Fills slot after slot, from slot 0, with solid textures.
void fill_slots(const rgb8* colours, int count);

// Pixel (from the left, from the top) where an eye-space point lands under
// the finale's projection: a 20 degree field of view.
struct pixel_at {
    int x, y;
};
pixel_at project(double x, double y, double z, int width, int height);

} // namespace finale_test
