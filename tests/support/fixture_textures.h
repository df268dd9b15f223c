// Fixture pictures for the scenes' pixel tests, made in GL directly so that the
// expected pixels follow from a scene's numbers and not from any file.
#pragma once

#include <GL/gl.h>

#include <vector>

namespace fixture {

struct colour {
    unsigned char r, g, b;
};

// An opaque RGB texture, GL_NEAREST, wrapping with GL_REPEAT.
GLuint solid_texture(colour c);
// width x 1 texels, left to right.
GLuint strip_texture(const std::vector<colour>& texels);

} // namespace fixture
