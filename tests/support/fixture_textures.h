// Fixture pictures for the scenes' pixel tests, made in GL directly so that the
// expected pixels follow from a scene's numbers and not from any file.
#pragma once

#include <GL/gl.h>

#include <vector>

namespace fixture {

struct colour {
    unsigned char r, g, b;
};

// An opaque RGB texture of width x height texels (rows of 3 bytes, no padding;
// the first row at t = 0), GL_NEAREST, wrapping with GL_REPEAT.
GLuint rgb_texture(int width, int height, const unsigned char* rgb);
// The same, one colour.
GLuint solid_texture(colour c);
// width x 1 texels, left to right.
GLuint strip_texture(const std::vector<colour>& texels);

} // namespace fixture
