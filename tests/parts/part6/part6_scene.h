// Part 6 in a headless GL context: its nineteen pictures written as fixture BMPs
// into a directory of the test's own, each a quadrant picture of its own, slots
// refilled with textures of known content where a test needs them, and frames
// drawn at a chosen elapsed time.
#pragma once

#include "tests/support/gl_test_context.h"
#include "tests/support/quadrant_picture.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace part6_test {

using fixture::colour;

// 160 x 120 keeps the 4:3 view of the demo's modes.
constexpr int width = 160;
constexpr int height = 120;

constexpr colour black = {0, 0, 0};
constexpr colour white = {255, 255, 255};

// Pixel columns inside the visible part of tile columns 0..3, and rows inside
// tile rows 0..2. Rows 1 and 2 sample below the horizon (about y = 51), where
// the sea lies; row 0 samples the black sky above it.
constexpr int column_x[4] = {14, 54, 106, 146};
constexpr int row_y[3] = {17, 70, 103};

// The nineteen pictures; the n-th is written with quadrants_for(n).
extern const char* const picture_names[19];
constexpr int picture_side = 4;

// The n of the picture written under name (its quadrants_for), or -1.
int picture_number(const std::string& name);

// Writes the nineteen pictures into a fresh directory, leaving out the one
// named by left_out, and makes it the working directory.
std::string enter_fixture_dir(const char* left_out = nullptr);

// Creates framework if needed, sized to the test framebuffer.
void make_framework();

// Fills slots 0..18: forest tiles of one colour, masks, water and foam.
void fill_slots(colour tiles, colour masks, colour water, colour foam);

// Draws one part 6 frame whose layers see the given elapsed time; returns
// part6_draw's result. The clock is then set so that this frame's end_frame
// reads after_frame (ms since the part began).
int draw_frame(int elapsed, int after_frame = 0);

// The frame as drawn, read back once; at(x, y) counts from the top left.
struct frame_pixels {
    std::vector<std::uint8_t> rgba;
    colour at(int x, int y) const;
};
frame_pixels read_frame();
colour pixel(int x, int y);

// The pixels of a frame that fail their check: how many, and the first.
struct pixel_misses {
    int count = 0;
    std::string first;
    void check(int x, int y, const testing::AssertionResult& result);
};

// Within a couple of levels of the expected colour.
testing::AssertionResult near(colour actual, colour expected, int tolerance = 2);

} // namespace part6_test
