// The opening as a whole: its projection, the state it leaves for the next
// part, and the frame on which it ends.
#include "tests/parts/part1/opening_scene_fixture.h"

#include <GL/glu.h>

namespace {

struct projection_case {
    int width;
    int height;
};

} // namespace

TEST_F(opening_scene, projection_has_a_near_plane_of_zero_and_the_window_aspect)
{
    const projection_case cases[] = {{640, 480}, {1024, 768}, {800, 400}, {300, 600}};
    for (const projection_case& c : cases) {
        framework->width = c.width;
        framework->height = c.height;
        ASSERT_EQ(part1_init(), 1);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_PROJECTION);
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        const double focal = 1.0 / std::tan(10.0 * 3.14159265358979323846 / 180.0);
        const double aspect = static_cast<double>(c.width) / c.height;
        EXPECT_NEAR(m[5], focal, 1e-5) << "20 degrees vertically at " << c.width << "x" << c.height;
        EXPECT_NEAR(m[0], focal / aspect, 1e-5) << c.width << "x" << c.height;
        // Near 0, far 700: every point in front of the eye gets depth 1.
        EXPECT_DOUBLE_EQ(m[10], -1.0);
        EXPECT_DOUBLE_EQ(m[14], 0.0);
        EXPECT_DOUBLE_EQ(m[11], -1.0);
    }
}

TEST_F(opening_scene, leaves_the_state_the_next_part_draws_with)
{
    draw_at(30000);
    GLint value = 0;
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(value, GL_SMOOTH);
    glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &value);
    EXPECT_EQ(value, GL_NICEST);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_MODULATE);
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE);
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_MATRIX_MODE, &value);
    EXPECT_EQ(value, GL_MODELVIEW);
    GLdouble clear_depth = 0.0;
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clear_depth);
    EXPECT_EQ(clear_depth, 1.0);
    GLfloat clear_colour[4] = {1, 1, 1, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_colour);
    EXPECT_EQ(clear_colour[0] + clear_colour[1] + clear_colour[2], 0.0f) << "black";
    EXPECT_EQ(clear_colour[3], 0.5f);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(opening_scene, ends_on_the_first_frame_whose_end_passes_60_seconds)
{
    struct end_case {
        int starts_at;
        int ends_at;
        int result;
    };
    const end_case cases[] = {
        {59990, 60000, 0},   // equal is not past
        {59990, 60010, 1},
        {59000, 60001, 1},   // the time just measured decides, not the frame's own
        {60000, 60000, 0},
        {30000, 30016, 0},
    };
    for (const end_case& c : cases)
        EXPECT_EQ(draw_at(c.starts_at, c.ends_at), c.result)
            << c.starts_at << " to " << c.ends_at;
}

TEST_F(opening_scene, draws_with_the_elapsed_time_of_the_previous_frame)
{
    // The logo's tiles tell the time a frame was drawn for: none before
    // 27001 ms, then frame 0 (the second tile of its top row in slot 12) until
    // 27150.
    for (int slot = 11; slot < slots; ++slot)
        fill_quadrants(slot);
    struct time_case {
        int starts_at;
        int ends_at;
        int shown;   // slot of the tile seen, or -1
    };
    const time_case cases[] = {{26999, 27100, -1}, {27149, 27200, 12}, {27000, 27001, -1}};
    const int x = column_of(-0.25, -7.0);
    const int y = row_of(0.25, -7.0);
    for (const time_case& c : cases) {
        draw_at(c.starts_at, c.ends_at);
        EXPECT_EQ(framework->elapsed, c.ends_at);
        const test_gl::rgb p = test_gl::pixel(x, y);
        const fixture::file_quadrant seen = fixture::identify(
            {static_cast<unsigned char>(p.r), static_cast<unsigned char>(p.g),
             static_cast<unsigned char>(p.b)});
        EXPECT_EQ(seen.file, c.shown) << "frame from " << c.starts_at << " to " << c.ends_at;
    }
}
