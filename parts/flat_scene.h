// What the opening, the forest and the finale set up alike once their
// pictures are loaded: texturing, smooth shading, a black clear, the depth
// test with GL_LEQUAL, the nicest perspective correction, and a 20-degree view
// whose near plane is 0. Their planes come to within a hair of the eye, so
// nothing in front of it may be cut off; every fragment then lands at depth 1,
// which the layers (drawn with the depth test off, or in painter's order)
// never mind. The matrix mode is left at GL_PROJECTION.
#pragma once

void set_flat_scene_state();
