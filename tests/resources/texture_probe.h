// Looking at textures in the tests' GL context: their parameters, a texture
// drawn over the whole framebuffer, and pictures compared with a message that
// names the file and quadrant a wrong texel came from.
#pragma once

#include "tests/support/quadrant_picture.h"

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace probe {

// A file name in a folder of the test program's own below TMPDIR.
std::string temp_path(const std::string& name);

// The same picture with its rows in the other order.
fixture::picture flipped(const fixture::picture& p);

// A picture from 0xRRGGBB pixels, top row first.
fixture::picture picture_of(int width, int height, const std::vector<std::uint32_t>& pixels);

// The texture drawn over the whole framebuffer, its texels replacing the
// colour, s = 0 at the left and t = 0 at the bottom; the framebuffer, top row first.
fixture::picture drawn(GLuint texture);

GLint parameter(GLuint texture, GLenum name);
GLint level_parameter(GLuint texture, int level, GLenum name);
GLint bound_texture();

// Empty when the pictures are the same; else what differs first: the sides,
// or a texel, named as the file and quadrant its colour belongs to.
std::string difference(const fixture::picture& got, const fixture::picture& wanted);

} // namespace probe
