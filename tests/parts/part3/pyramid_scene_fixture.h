// The pyramid scene initialised in a headless context from fixture pictures
// written for the test: each of its three files is a quadrant picture of its
// own, so a pixel tells which picture shows there, and which corner of it.
#pragma once

#include "tests/support/quadrant_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace pyramid_fixture {

// Files of the quadrant set far apart in red, so that a blend of two of the
// pictures never passes for either.
constexpr int pyramid_file = 1;
constexpr int ground_file = 5;
constexpr int sky_file = 9;

// GL_LINEAR blends half a texel across a quadrant's edge; at 64 texels a side
// that is under a hundredth of the picture, so samples near an edge see one
// quadrant.
constexpr int picture_side = 64;

struct scene_picture {
    const char* file_name;
    int file;
};
constexpr scene_picture pictures[] = {
    {"mappyra.png", pyramid_file},
    {"mapsol.png", ground_file},
    {"mapciel.png", sky_file},
};

// A folder holding the three pictures, made once and removed at exit; "" when
// it cannot be made.
std::string picture_directory();

struct point {
    double x, y, z;
};

constexpr fixture::colour white = {255, 255, 255};

// The colour of file n's quadrant q.
fixture::colour quadrant_colour(int file, int q);
// front drawn at alpha over behind, as the scene's blend function does.
fixture::colour over(fixture::colour front, double alpha, fixture::colour behind);
// a and b differ by no more than slack in any channel.
bool close_to(fixture::colour a, fixture::colour b, int slack);
// "file 5 top_left" for a quadrant colour, else its channels.
std::string describe(fixture::colour c);

} // namespace pyramid_fixture

class pyramid_scene : public ::testing::Test {
protected:
    // 4:3 like the projection, and large enough that a tenth of a unit on the
    // pyramid is a few pixels.
    static constexpr int width = 256;
    static constexpr int height = 192;

    void SetUp() override;

    // part3_init run with dir as the working directory.
    static void init_from(const std::string& dir);

    // Draws the frame that starts with elapsed = e and the given frame_time,
    // and whose end_frame measures ends_at.
    static int draw_at(int e, int frame_time, int ends_at);

    // Clears the frame and puts a camera of the test's own in the modelview
    // matrix (under the part's projection), to draw one layer by itself.
    static void look(pyramid_fixture::point eye, pyramid_fixture::point centre,
                     pyramid_fixture::point up = {0, 1, 0});

    struct window_point {
        int x, y;   // from the top left
        bool inside;
    };
    // Where a world point lands under the matrices now loaded.
    static window_point project(pyramid_fixture::point p);

    // A pixel of the frame just drawn, x from the left and y from the top.
    static fixture::colour pixel(int x, int y);
    // The pixel at a world point of the frame just drawn (its camera still
    // loaded); a failure, and black, when the point is outside the frame.
    static fixture::colour seen(pyramid_fixture::point p);
    // The pixel at p is want, within slack in every channel.
    static void expect_seen(pyramid_fixture::point p, fixture::colour want,
                            const std::string& where, int slack = 2);
};
