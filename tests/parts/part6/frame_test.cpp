// What a frame depends on, when the part ends, and the GL state it hands on.
#include "framework/korvane.h"
#include "parts/part6/part6.h"
#include "resources/spline_path.h"
#include "tests/parts/part6/part6_fixture.h"

#include <cmath>
#include <vector>

using namespace part6_test;

namespace {

constexpr colour masked_tile = {30, 60, 90};

// A moving sea of quadrant pictures, white masks except the bottom row's left
// tile, which shows its picture alone.
void fill_with_moving_sea()
{
    fill_slots(black, white, black, black);
    // Set after fill_slots, which would otherwise overwrite these slots. The black mask in slot 13
    // blots out the sea, and the tile is then added to black, so 0 + (30, 60, 90) shows as exactly
    // masked_tile.
    framework->textures[13] = fixture::solid_texture(black);
    framework->textures[17] = fixture::texture(fixture::quadrant_picture(8, 8, fixture::quadrants_for(0)));
    framework->textures[18] = fixture::texture(fixture::quadrant_picture(8, 8, fixture::quadrants_for(1)));
    framework->textures[8] = fixture::solid_texture(masked_tile);  // row 3, column 1
}

} // namespace

TEST_F(part6_frame, frames_with_the_same_elapsed_are_identical)
{
    fill_with_moving_sea();
    draw_frame(7321);
    const auto first = test_gl::frame();
    // The frame at 12000 comes between the two so that anything carried from one draw to the next,
    // such as an offset stepped per frame, would make the second 7321 differ.
    draw_frame(12000);
    draw_frame(7321);
    EXPECT_EQ(test_gl::frame(), first);
}

TEST_F(part6_frame, the_sea_moves_behind_the_gaps_only)
{
    fill_with_moving_sea();
    draw_frame(0);
    const colour sea_before = pixel(column_x[2], row_y[2]);
    const colour masked_before = pixel(column_x[0], row_y[2]);
    const colour sky_before = pixel(column_x[2], row_y[0]);
    // Half way through the part the water has slid by a quarter of a repeat.
    draw_frame(10000);
    // With a slack of 0, any change of colour counts as movement.
    EXPECT_FALSE(near(pixel(column_x[2], row_y[2]), sea_before, 0));
    EXPECT_TRUE(near(pixel(column_x[0], row_y[2]), masked_tile, 0));
    // Both frames are compared with the known colour and not just with each other, so a point that
    // is wrong in the same way twice still fails.
    EXPECT_TRUE(near(masked_before, masked_tile, 0));
    EXPECT_TRUE(near(sky_before, black, 0));
    EXPECT_TRUE(near(pixel(column_x[2], row_y[0]), black, 0));
}

TEST_F(part6_frame, ends_after_twenty_seconds)
{
    fill_with_moving_sea();
    EXPECT_EQ(draw_frame(19990, 19999), 0);
    // The boundary lies between this frame and the next: 19999 with 20000 still returns 0, and
    // 20000 with 20001 returns 1. The last case shows that a long overshoot ends the part just the
    // same.
    EXPECT_EQ(draw_frame(19999, 20000), 0);
    EXPECT_EQ(draw_frame(20000, 20001), 1);
    EXPECT_EQ(draw_frame(20000, 35000), 1);
}

namespace {

struct setting_case {
    GLenum name;
    GLint value;
};

// Init leaves the projection matrix selected, whereas a drawn frame leaves GL_MODELVIEW, as the
// test of the state after a frame checks.
const setting_case settings_after_init[] = {
    {GL_MATRIX_MODE, GL_PROJECTION},
    {GL_SHADE_MODEL, GL_SMOOTH},
    {GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST},
    {GL_DEPTH_FUNC, GL_LEQUAL},
};

} // namespace

TEST_F(part6_frame, init_sets_the_view_and_builds_the_path_table)
{
    // part6_init already ran in SetUp.
    for (const auto& c : settings_after_init) {
        // The expectation prints only the two values, so the trace adds which setting failed.
        SCOPED_TRACE(c.name);
        GLint value = 0;
        glGetIntegerv(c.name, &value);
        EXPECT_EQ(value, c.value);
    }
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // The angle is half the vertical field of view: 20 degrees in all, which gives a scale of 1 /
    // tan(10°), about 5.67.
    const double focal = 1.0 / std::tan(10.0 * 3.14159265358979323846 / 180.0);
    EXPECT_NEAR(projection[0], focal * height / width, 1e-5);
    EXPECT_NEAR(projection[5], focal, 1e-5);
    EXPECT_NEAR(projection[10], -1.0, 1e-6);  // near plane 0: every depth is 1
    EXPECT_NEAR(projection[14], 0.0, 1e-6);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{0.0f, 0.0f, 0.0f, 0.5f}));
    GLfloat clear_depth = 0.0f;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clear_depth);
    // As all geometry lands at depth 1, GL_LEQUAL against a buffer cleared to 1 lets each layer
    // draw over the last. GL_LESS, or a smaller clear value, would reject them all.
    EXPECT_EQ(clear_depth, 1.0f);
    // ASSERT, because the next line reads through the pointer.
    ASSERT_NE(spline_basis, nullptr);
    EXPECT_EQ(spline_basis[500][0], 0.5f);
}

namespace {

struct state_case {
    GLenum capability;
    bool enabled;
};

// Shared by the test of a whole frame and the test of each single layer, so a change here alters
// what both demand.
const state_case state_after_a_frame[] = {
    {GL_BLEND, false},
    {GL_TEXTURE_2D, false},
    {GL_DEPTH_TEST, true},
};

} // namespace

TEST_F(part6_frame, a_frame_hands_on_the_state_the_next_part_expects)
{
    fill_with_moving_sea();
    draw_frame(500);
    for (const auto& c : state_after_a_frame) {
        SCOPED_TRACE(c.capability);
        EXPECT_EQ(glIsEnabled(c.capability) == GL_TRUE, c.enabled);
    }
    GLint source = 0, destination = 0, mode = 0, env = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    // GL_ONE adds the source to what is already there. The blend function outlasts the switch, so
    // it is checked although GL_BLEND is off by now.
    EXPECT_EQ(destination, GL_ONE);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(env, GL_MODULATE);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), (std::vector<GLfloat>{1.0f, 1.0f, 1.0f, 1.0f}));
}

namespace {

struct layer_case {
    const char* name;
    void (*draw)();
};

const layer_case layers[] = {
    {"draw_sea", draw_sea},
    {"draw_forest_mask", draw_forest_mask},
    {"draw_forest", draw_forest},
};

} // namespace

TEST_F(part6_frame, each_layer_leaves_blending_and_texturing_off_and_the_depth_test_on)
{
    fill_with_moving_sea();
    for (const auto& layer : layers) {
        SCOPED_TRACE(layer.name);
        // Sets the opposite of each expected switch before each layer. Otherwise the state left by
        // the layer before would hide one that does not set its own.
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        layer.draw();
        for (const auto& c : state_after_a_frame) {
            SCOPED_TRACE(c.capability);
            EXPECT_EQ(glIsEnabled(c.capability) == GL_TRUE, c.enabled);
        }
    }
}
