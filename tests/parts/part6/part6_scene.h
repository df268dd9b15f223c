// Part 6 in a headless GL context: its pictures written as fixture BMPs into a
// directory of the test's own, its slots refilled with textures of known colour,
// and frames drawn at a chosen elapsed time.
#pragma once

#include "tests/parts/part6/bmp_fixture.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <string>

namespace part6_test {

// 160 x 120 keeps the 4:3 view of the demo's modes.
constexpr int width = 160;
constexpr int height = 120;

// Pixel columns inside the visible part of tile columns 0..3, and rows inside
// tile rows 0..2. Rows 1 and 2 sample below the horizon (about y = 51), where
// the sea lies; row 0 samples the black sky above it.
constexpr int column_x[4] = {14, 54, 106, 146};
constexpr int row_y[3] = {17, 70, 103};

// The names of the nineteen pictures, slot by slot.
extern const char* const picture_names[19];

// Writes the nineteen pictures (solid grey) into a fresh directory, leaving out
// the one named by left_out, and makes it the working directory.
std::string enter_fixture_dir(const char* left_out = nullptr);

// Creates framework if needed, sized to the test framebuffer.
void make_framework();

// A 2 x 2 texture of one colour, and one whose first row (t = 0) has one colour
// and second row another.
GLuint solid_texture(bmp_colour colour);
GLuint two_row_texture(bmp_colour first_row, bmp_colour second_row);
// An 8 x 8 checker of black and the colour, filtered smoothly.
GLuint checker_texture(bmp_colour colour);

// Fills slots 0..18: forest tiles of one colour, masks, water and foam.
void fill_slots(bmp_colour tiles, bmp_colour masks, bmp_colour water, bmp_colour foam);

// Draws one part 6 frame whose layers see the given elapsed time; returns
// part6_draw's result. The clock is then set so that this frame's end_frame
// reads after_frame (ms since the part began).
int draw_frame(int elapsed, int after_frame = 0);

// Within a couple of levels of the expected colour.
testing::AssertionResult near(test_gl::rgb actual, bmp_colour expected, int tolerance = 2);

} // namespace part6_test
