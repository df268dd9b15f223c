// Phrases and logo frames, drawn at the edges of their time windows with
// fixture pictures of their own colours.
#include "tests/parts/part1/opening_scene_fixture.h"

namespace {

constexpr fixture::colour phrase_one = {200, 100, 50};

// Each logo tile gets a colour of its own, from its slot.
fixture::colour tile_colour(int slot)
{
    return {static_cast<unsigned char>(10 + 9 * (slot - 11)),
            static_cast<unsigned char>(240 - 7 * (slot - 11)), 90};
}

} // namespace

TEST_F(opening_scene, phrase_one_shows_at_2999_and_is_gone_at_3000)
{
    fill(4, phrase_one);
    const int x = width / 2;
    const int y = row_of(0.2, -5.0);

    draw_at(2999);
    // Grey level 2999/3000, 4.9997 units out.
    const test_gl::rgb p = test_gl::pixel(x, y);
    EXPECT_NEAR(p.r, 200 * 0.9997, 1.0);
    EXPECT_NEAR(p.g, 100 * 0.9997, 1.0);
    EXPECT_NEAR(p.b, 50 * 0.9997, 1.0);

    for (int e : {0, 3000, 6000}) {
        draw_at(e);
        const test_gl::rgb q = test_gl::pixel(x, y);
        EXPECT_EQ(q.r + q.g + q.b, 0) << "at " << e;
    }
}

TEST_F(opening_scene, phrase_is_centred_and_recedes)
{
    fill(4, {255, 255, 255});
    // At 1500 ms phrase 1 is 4.5 units out at grey 0.5; at 4500 ms 5.5 out.
    for (int e : {1500, 4500}) {
        const double z = -4.0 - e / 3000.0;
        draw_at(e);
        const int row = row_of(0.2, z);
        int left = -1;
        int right = -1;
        for (int x = 0; x < width; ++x) {
            if (test_gl::pixel(x, row).r > 0) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        // The quad's left edge, x = -1, in pixels from the left.
        const double edge = (-1.0 / -z / (tan_half_fov() * width / height) + 1.0) / 2.0 * width;
        EXPECT_NEAR(left, edge, 1.0) << "at " << e;
        EXPECT_EQ(left + right, width - 1) << "centred at " << e;
        EXPECT_EQ(test_gl::pixel(width / 2, row).r, 128) << "grey 0.5 at " << e;
    }
}

TEST_F(opening_scene, phrase_takes_the_texture_environment_in_force)
{
    // The phrases set no texture environment of their own: with GL_REPLACE
    // left over, the picture shows at full strength instead of at grey 0.5.
    fill(4, phrase_one);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    draw_at(1500);
    const test_gl::rgb p = test_gl::pixel(width / 2, row_of(0.2, -4.5));
    EXPECT_EQ(p.r, 200);
    EXPECT_EQ(p.g, 100);
    EXPECT_EQ(p.b, 50);

    // The sea set GL_MODULATE again, so the next frame is at grey 0.5.
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    draw_at(1500);
    EXPECT_NEAR(test_gl::pixel(width / 2, row_of(0.2, -4.5)).r, 100, 1);
}

TEST_F(opening_scene, logo_frames_change_every_150_ms_inside_their_window)
{
    for (int slot = 11; slot < 35; ++slot)
        fill(slot, tile_colour(slot));

    struct logo_case {
        int e;
        int frame;   // -1: no logo
    };
    const logo_case cases[] = {{27000, -1}, {27001, 0}, {27150, 1}, {27300, 2},
                               {27450, 0},  {37999, 1}, {38000, -1}};
    for (const logo_case& c : cases) {
        draw_at(c.e);
        for (int r = 0; r < 2; ++r) {
            for (int col = 0; col < 4; ++col) {
                // Tile centres: x from -1.5 to 1.5, row 0 above row 1, 7 units out.
                const double x = -1.5 + col;
                const double y = 0.5 - r;
                const test_gl::rgb p = test_gl::pixel(column_of(x, -7.0), row_of(y, -7.0));
                if (c.frame < 0) {
                    EXPECT_EQ(p.r + p.g + p.b, 0) << "no logo at " << c.e;
                    continue;
                }
                const fixture::colour want = tile_colour(11 + 8 * c.frame + 4 * r + col);
                EXPECT_EQ(p.r, want.r) << "at " << c.e << ", row " << r << ", column " << col;
                EXPECT_EQ(p.g, want.g) << "at " << c.e << ", row " << r << ", column " << col;
                EXPECT_EQ(p.b, want.b) << "at " << c.e << ", row " << r << ", column " << col;
            }
        }
    }
}
