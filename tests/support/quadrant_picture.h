// Fixture pictures that show orientation: four quadrants of four colours, so a
// flipped, mirrored, shifted or wrongly repeated texture samples other colours,
// and a set of them with a colour of their own per file, so a texture read back
// tells which file went into which slot.
#pragma once

#include "tests/support/fixture_textures.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

// RGB, 8 bits a channel, rows top first.
struct picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    colour at(int x, int y) const;
};

enum quadrant { top_left, top_right, bottom_left, bottom_right };
using quadrants = std::array<colour, 4>;   // indexed by quadrant

// The n-th file's quadrants (n < quadrant_files): red and the green and blue
// levels tell the file, green and blue the quadrant, and no channel is 0 or 255,
// so neither black nor white passes for one. Files differ by 30 or more in some
// channel, so a tolerance up to 14 keeps them apart.
constexpr int quadrant_files = 48;
quadrants quadrants_for(int n);

picture quadrant_picture(int width, int height, const quadrants& q);

// The quadrant whose colour is within tolerance of c in every channel, or -1.
int quadrant_of(const quadrants& q, colour c, int tolerance = 0);
// The file (n of quadrants_for) and quadrant that c is, or {-1, -1}.
struct file_quadrant {
    int file;
    int quadrant;
};
file_quadrant identify(colour c, int tolerance = 0);

// A PNG file stores rows top first; a BMP (24 bits, BITMAPINFOHEADER) bottom row
// first, as ordinary BMP files do: either way the file shows the same picture.
bool write_png(const std::string& path, const picture& p);
bool write_bmp(const std::string& path, const picture& p);

// An opaque RGB texture, GL_NEAREST, wrapping with GL_REPEAT. Row 0 (the top
// row) lands at t = 0, as glTexImage2D takes it.
GLuint texture(const picture& p);

// One level of a texture as GL holds it (level 0 unless told), its row 0
// (t = 0) first; empty where the texture has no such level.
picture read_texture(GLuint name, int level = 0);
// Every level of a texture, level 0 first.
std::vector<picture> texture_levels(GLuint name);

// Whether every texel of a texture's level samples with alpha 1, as an RGB
// texture's do and a solid RGBA one's must; false where there is no level.
bool texture_is_opaque(GLuint name, int level = 0);

} // namespace fixture
