// What part3_init sets up, and what it leaves as it found it.
#include "tests/parts/part3/pyramid_scene_fixture.h"

// Each width goes through part3_init again, and the same matrix must come out. With a 90 degree
// vertical angle m[5] is 1 / tan(45) = 1, and m[0] is that divided by the aspect, 1 / (4/3) =
// 0.75. An aspect taken from the window would give 96 / 200 = 0.48 at width 200.
TEST_F(pyramid_scene, projection_is_4_to_3_whatever_the_window)
{
    for (int w : {128, 200, 64}) {
        framework->width = w;
        init_from(pyramid_fixture::picture_directory());
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        EXPECT_NEAR(m[5], 1.0, 1e-6) << "90 degrees vertically";
        EXPECT_NEAR(m[0], 0.75, 1e-6) << "aspect 4/3 for a window " << w << " wide";
        const double near_plane = static_cast<double>(0.1f);
        // With the planes at 0.1 and 100 this is about -100.1 / 99.9 = -1.002, and m[14] below is
        // about -20 / 99.9 = -0.2002.
        EXPECT_NEAR(m[10], -(100.0 + near_plane) / (100.0 - near_plane), 1e-6);
        EXPECT_NEAR(m[14], -2.0 * 100.0 * near_plane / (100.0 - near_plane), 1e-6);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

TEST_F(pyramid_scene, sets_its_own_state)
{
    GLint value = 0;
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, GL_BACK);
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    GLint polygon_mode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygon_mode);
    EXPECT_EQ(polygon_mode[0], GL_FILL);
    EXPECT_EQ(polygon_mode[1], GL_FILL);
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    // Opaque white sums to 4. The clear colour below is white too, but with alpha 0, so its alpha
    // is checked apart from the sum.
    EXPECT_EQ(c[0] + c[1] + c[2] + c[3], 4.0f);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, c);
    EXPECT_EQ(c[0] + c[1] + c[2], 3.0f);
    EXPECT_EQ(c[3], 0.0f);
    EXPECT_TRUE(glIsList(pyramid_list));
    // glIsTexture is false for 0 and for a name that was generated but never bound, so these
    // checks ask for more than a reserved name.
    EXPECT_TRUE(glIsTexture(pyramid_texture));
    EXPECT_TRUE(glIsTexture(ground_texture));
    EXPECT_TRUE(glIsTexture(sky_texture));
}

TEST_F(pyramid_scene, keeps_the_shading_hint_and_texture_environment_it_finds)
{
    // All three values differ from the ones SetUp chose, so an init or a draw that set its own
    // would show up in the readback.
    glShadeModel(GL_FLAT);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    init_from(pyramid_fixture::picture_directory());
    draw_at(0, 16, 16);
    GLint value = 0;
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(value, GL_FLAT);
    glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &value);
    EXPECT_EQ(value, GL_FASTEST);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_REPLACE);
}

TEST_F(pyramid_scene, missing_pictures_leave_everything_white)
{
    char empty[] = "/tmp/pyramid_empty_XXXXXX";
    ASSERT_NE(mkdtemp(empty), nullptr);
    // init_from also asserts that part3_init returns 1, so missing pictures must not count as a
    // failed init.
    init_from(empty);
    EXPECT_EQ(pyramid_texture, 0u);
    EXPECT_EQ(ground_texture, 0u);
    EXPECT_EQ(sky_texture, 0u);
    draw_at(0, 0, 16);
    // White objects on a white clear colour, the lower band white at 0.9.
    const std::vector<std::uint8_t> frame = test_gl::frame();
    for (std::size_t i = 0; i < frame.size(); i += 4) {
        ASSERT_EQ(frame[i], 255);
        ASSERT_EQ(frame[i + 1], 255);
        ASSERT_EQ(frame[i + 2], 255);
    }
    rmdir(empty);
    // The frame starts at 23990 ms and its end is measured at 24010, past 24000, so the draw must
    // return 1 even without textures.
    EXPECT_EQ(draw_at(23990, 20, 24010), 1) << "the part still runs its length";
}
