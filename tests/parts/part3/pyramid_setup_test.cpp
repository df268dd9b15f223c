// What part3_init sets up: its three textures, its projection and its GL state,
// what it leaves as it found it, and how it copes without its pictures.
#include "framework/korvane.h"
#include "parts/part3/pyramid_scene.h"
#include "parts/parts.h"
#include "tests/parts/part3/pyramid_scene_fixture.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/scratch_folder.h"

#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

TEST_F(pyramid_scene, each_picture_becomes_its_own_texture_top_row_first)
{
    struct loaded {
        const GLuint* texture;
        const char* name;
        int file;
        bool mipmaps;   // the pyramid's picture alone has none
    };
    // The table holds the addresses of the scene's texture variables, and the loop reads the names
    // part3_init stored there.
    const loaded textures[] = {
        {&pyramid_texture, "pyramid_texture", pyramid_fixture::pyramid_file, false},
        {&ground_texture, "ground_texture", pyramid_fixture::ground_file, true},
        {&sky_texture, "sky_texture", pyramid_fixture::sky_file, true},
    };
    const int side = pyramid_fixture::picture_side;
    for (const loaded& t : textures) {
        // Row 0 (t = 0) is the file's top row; a mipmap level is the same
        // picture at half the size.
        for (int level = 0; level <= (t.mipmaps ? 1 : 0); ++level) {
            const fixture::picture p = fixture::read_texture(*t.texture, level);
            const int level_side = side >> level;
            // ASSERT ends the test on a wrong size, because the corner reads below index the
            // picture by level_side: 64 at level 0 and 64 >> 1 = 32 at level 1.
            ASSERT_EQ(p.width, level_side) << t.name << " level " << level;
            ASSERT_EQ(p.height, level_side) << t.name << " level " << level;
            // The corners stand in the order of the quadrant numbers, so q is also the quadrant
            // expected. A flipped picture would still name the right file but the wrong quadrant.
            const fixture::colour corners[] = {p.at(0, 0), p.at(level_side - 1, 0),
                                               p.at(0, level_side - 1),
                                               p.at(level_side - 1, level_side - 1)};
            for (int q = 0; q < 4; ++q) {
                const fixture::file_quadrant found = fixture::identify(corners[q]);
                EXPECT_EQ(found.file, t.file) << t.name << " level " << level << " corner " << q;
                EXPECT_EQ(found.quadrant, q) << t.name << " level " << level << " corner " << q;
            }
        }
        if (!t.mipmaps) {
            // A level that was never defined has width 0 in GL, which is how the absence of
            // mipmaps shows.
            EXPECT_EQ(fixture::read_texture(*t.texture, 1).width, 0) << t.name << " has no mipmaps";
        }

        // glGetTexParameteriv asks about the bound texture, so this one has to be bound first.
        glBindTexture(GL_TEXTURE_2D, *t.texture);
        const GLenum parameters[] = {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_MIN_FILTER,
                                     GL_TEXTURE_MAG_FILTER};
        // GL_LINEAR as the minifying filter samples level 0 alone, so under these settings the
        // mipmaps of the ground and the sky are stored but not sampled.
        const GLint wanted[] = {GL_REPEAT, GL_REPEAT, GL_LINEAR, GL_LINEAR};
        for (int i = 0; i < 4; ++i) {
            GLint value = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, parameters[i], &value);
            EXPECT_EQ(value, wanted[i]) << t.name << " parameter " << i;
        }
        // Solid: the file's alpha channel is dropped.
        EXPECT_TRUE(fixture::texture_is_opaque(*t.texture)) << t.name;
    }
}

TEST_F(pyramid_scene, projection_is_4_to_3_whatever_the_window)
{
    // The height stays 192, so an aspect taken from the window would be 1.33, 1.04 and 0.33 in
    // turn, and only the first would pass. SetUp restores the width before the next test.
    for (int w : {256, 200, 64}) {
        framework->width = w;
        init_from(pyramid_fixture::picture_directory());
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        EXPECT_NEAR(m[5], 1.0, 1e-6) << "90 degrees vertically";
        // The horizontal scale is the vertical one divided by the aspect: 1 / (4/3) = 0.75.
        EXPECT_NEAR(m[0], 0.75, 1e-6) << "aspect 4/3 for a window " << w << " wide";
        const double near_plane = static_cast<double>(0.1f);
        // These two elements fix the depth range between them: for planes at 0.1 and 100 they are
        // -100.1 / 99.9, about -1.002, and -20 / 99.9, about -0.2002.
        EXPECT_NEAR(m[10], -(100.0 + near_plane) / (100.0 - near_plane), 1e-6);
        EXPECT_NEAR(m[14], -2.0 * 100.0 * near_plane / (100.0 - near_plane), 1e-6);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

// The state that init sets is the state that every frame leaves, and so what
// the next part finds.
TEST_F(pyramid_scene, init_and_every_frame_leave_the_scene_state)
{
    const auto expect_state = [](const char* when) {
        struct switch_state {
            GLenum cap;
            bool on;
        };
        const switch_state switches[] = {
            {GL_DEPTH_TEST, true}, {GL_TEXTURE_2D, true}, {GL_BLEND, true}, {GL_CULL_FACE, false}};
        for (const switch_state& s : switches)
            EXPECT_EQ(glIsEnabled(s.cap) == GL_TRUE, s.on) << "capability " << s.cap << " " << when;
        struct value_state {
            GLenum name;
            GLint value;
        };
        // The cull mode is checked although culling is off, because the two are separate states: a
        // later glEnable would take up whatever mode was left here.
        const value_state values[] = {
            {GL_DEPTH_FUNC, GL_LEQUAL},           {GL_CULL_FACE_MODE, GL_BACK},
            {GL_BLEND_SRC, GL_SRC_ALPHA},         {GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA},
            {GL_MATRIX_MODE, GL_MODELVIEW},
        };
        for (const value_state& v : values) {
            GLint got = 0;
            glGetIntegerv(v.name, &got);
            EXPECT_EQ(got, v.value) << "state " << v.name << " " << when;
        }
        GLint polygon_mode[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, polygon_mode);
        EXPECT_EQ(polygon_mode[0], GL_FILL) << when;
        EXPECT_EQ(polygon_mode[1], GL_FILL) << when;
        struct colour_state {
            GLenum name;
            GLfloat rgba[4];
        };
        const colour_state colours[] = {
            {GL_CURRENT_COLOR, {1, 1, 1, 1}},
            {GL_COLOR_CLEAR_VALUE, {1, 1, 1, 0}},
        };
        for (const colour_state& c : colours) {
            GLfloat got[4];
            glGetFloatv(c.name, got);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(got[i], c.rgba[i]) << "colour " << c.name << "[" << i << "] " << when;
        }
        GLfloat texture_matrix[16];
        glGetFloatv(GL_TEXTURE_MATRIX, texture_matrix);
        // Elements 0, 5, 10 and 15 are the diagonal, so this expects the identity. A shift left in
        // the texture matrix would move the pictures of whatever is drawn next.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(texture_matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << "texture matrix " << when;
    };
    expect_state("after init");
    draw_at(0, 16, 16);
    expect_state("after a frame");
    // The second frame starts from the state a frame left, not the one init left, so a change that
    // builds up from frame to frame shows here.
    draw_at(16, 16, 32);
    expect_state("after the next frame");
}

TEST_F(pyramid_scene, keeps_the_shading_hint_and_texture_environment_it_finds)
{
    // Each value differs from the one SetUp chose, so a part that set GL_SMOOTH, GL_NICEST or
    // GL_MODULATE itself would be caught. Init has to run again because SetUp ran it before these
    // changes.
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
    {
        const scratch_folder empty("quiradel-pyramid-empty");
        // The folder is needed only while init runs. init_from goes back to the earlier directory
        // before the block ends and the folder object is destroyed, and it also asserts that
        // part3_init returns 1 without any pictures.
        init_from(empty.path());
    }
    // SetUp had already loaded the real pictures, so a 0 here shows that init replaced the old
    // names and did not keep them.
    EXPECT_EQ(pyramid_texture, 0u);
    EXPECT_EQ(ground_texture, 0u);
    EXPECT_EQ(sky_texture, 0u);
    draw_at(0, 0, 16);
    // White objects on a white clear colour, the lower band white at 0.9.
    const std::vector<std::uint8_t> frame = test_gl::frame();
    // Steps over RGBA pixels and leaves alpha unchecked. ASSERT stops at the first wrong pixel,
    // where EXPECT could report tens of thousands.
    for (std::size_t i = 0; i < frame.size(); i += 4) {
        ASSERT_EQ(frame[i], 255);
        ASSERT_EQ(frame[i + 1], 255);
        ASSERT_EQ(frame[i + 2], 255);
    }
    EXPECT_EQ(draw_at(23990, 20, 24010), 1) << "the part still runs its length";
}
