// Phrases and logo frames, drawn with quadrant pictures of their slots' own
// colours: which picture shows, where, how bright, and which way up. Both
// take a file's first row (texture t = 0) along the lower edge of their quads.
#include "tests/parts/part1/opening_scene_fixture.h"

#include <string>

namespace {

// The picture's quadrant that lies at a quad's point (qx, qy), each -1 to 1
// from the lower left: the lower half shows the picture's top rows.
fixture::quadrant seen_at(double qx, double qy)
{
    if (qy < 0)
        return qx < 0 ? fixture::top_left : fixture::top_right;
    return qx < 0 ? fixture::bottom_left : fixture::bottom_right;
}

std::string describe(test_gl::rgb c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

} // namespace

TEST_F(opening_scene, phrases_show_their_own_pictures_in_turn_right_way_up)
{
    for (int slot = 4; slot <= 10; ++slot)
        fill_quadrants(slot);

    // One phrase at a time: each fading in and fading out, at times when no
    // other phrase is up. Grey b = d / 3000 going in, 1 - (d - 3000) / 3000
    // going out, and 4 + d / 3000 units out, where d is the time since start.
    struct phrase_case {
        int phrase;
        int slot;
        double y;
        int e;
        int d;   // e - start
    };
    const phrase_case cases[] = {
        {1, 4, 0.2, 1500, 1500},    {1, 4, 0.2, 2999, 2999},    {1, 4, 0.2, 4500, 4500},
        {2, 5, -0.1, 6500, 1500},   {2, 5, -0.1, 9500, 4500},   {3, 6, 0.2, 16500, 1500},
        {3, 6, 0.2, 18500, 3500},   {4, 7, -0.1, 21500, 2500},  {4, 7, -0.1, 23500, 4500},
        {5, 8, 0.0, 41500, 1500},   {5, 8, 0.0, 44500, 4500},   {6, 9, 0.0, 47500, 1500},
        {6, 9, 0.0, 50500, 4500},
    };
    for (const phrase_case& c : cases) {
        draw_at(c.e);
        const frame_pixels frame;
        const double b = c.d < 3000 ? c.d / 3000.0 : 1.0 - (c.d - 3000) / 3000.0;
        const double z = -4.0 - c.d / 3000.0;
        const fixture::quadrants picture = fixture::quadrants_for(c.slot);
        // Points near the quad's middle lines and half way out, so that a
        // phrase moved, turned or mirrored shows another quadrant there.
        for (double qx : {-0.5, -0.2, 0.2, 0.5}) {
            for (double qy : {-0.5, -0.2, 0.2, 0.5}) {
                const test_gl::rgb got = frame.at(column_of(qx, z), row_of(c.y + qy, z));
                const fixture::colour want = picture[seen_at(qx, qy)];
                const std::string where = "phrase " + std::to_string(c.phrase) + " at " +
                                          std::to_string(c.e) + " ms, point " + std::to_string(qx) +
                                          ", " + std::to_string(qy) + ": " + describe(got);
                EXPECT_NEAR(got.r, b * want.r, 1.5) << where;
                EXPECT_NEAR(got.g, b * want.g, 1.5) << where;
                EXPECT_NEAR(got.b, b * want.b, 1.5) << where;
            }
        }
    }
}

TEST_F(opening_scene, phrase_is_centred_and_recedes)
{
    fill(4, {255, 255, 255});
    // At 1500 ms phrase 1 is 4.5 units out at grey 0.5; at 4500 ms 5.5 out.
    for (int e : {1500, 4500}) {
        const double z = -4.0 - e / 3000.0;
        draw_at(e);
        const frame_pixels frame;
        const int row = row_of(0.2, z);
        int left = -1;
        int right = -1;
        for (int x = 0; x < width; ++x) {
            if (frame.at(x, row).r > 0) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        // The quad's left edge, x = -1, in pixels from the left.
        const double edge = (-1.0 / -z / (tan_half_fov() * width / height) + 1.0) / 2.0 * width;
        EXPECT_NEAR(left, edge, 1.0) << "at " << e;
        EXPECT_EQ(left + right, width - 1) << "centred at " << e;
        EXPECT_EQ(frame.at(width / 2, row).r, 128) << "grey 0.5 at " << e;
    }
}

TEST_F(opening_scene, phrase_takes_the_texture_environment_in_force)
{
    // The phrases set no texture environment of their own: with GL_REPLACE
    // left over, the picture shows at full strength instead of at grey 0.5.
    fill(4, {200, 100, 50});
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
    for (int slot = 11; slot < slots; ++slot)
        fill_quadrants(slot);

    struct logo_case {
        int e;
        int frame;   // -1: no logo
    };
    const logo_case cases[] = {{27000, -1}, {27001, 0}, {27150, 1}, {27300, 2},
                               {27450, 0},  {37999, 1}, {38000, -1}};
    for (const logo_case& c : cases) {
        draw_at(c.e);
        const frame_pixels frame;
        // Tile (r, c) spans x from c - 2 to c - 1 and y from -r to 1 - r,
        // 7 units out: row 0 on top, column 0 on the left. The logo is wider
        // than the view, so the outer halves of the outer tiles are not seen.
        for (int r = 0; r < 2; ++r) {
            for (int col = 0; col < 4; ++col) {
                for (double qx : {-0.5, 0.5}) {
                    for (double qy : {-0.5, 0.5}) {
                        const int x = column_of(col - 1.5 + qx / 2, -7.0);
                        const int y = row_of(0.5 - r + qy / 2, -7.0);
                        if (x < 0 || x >= width)
                            continue;
                        const test_gl::rgb got = frame.at(x, y);
                        const std::string where = "at " + std::to_string(c.e) + " ms, tile " +
                                                  std::to_string(r) + ", " + std::to_string(col) +
                                                  ", point " + std::to_string(qx) + ", " +
                                                  std::to_string(qy) + ": " + describe(got);
                        if (c.frame < 0) {
                            EXPECT_EQ(got.r + got.g + got.b, 0) << "no logo " << where;
                            continue;
                        }
                        // Full brightness: the picture's own colours.
                        const int slot = 11 + 8 * c.frame + 4 * r + col;
                        const fixture::colour want = fixture::quadrants_for(slot)[seen_at(qx, qy)];
                        EXPECT_EQ(got.r, want.r) << where;
                        EXPECT_EQ(got.g, want.g) << where;
                        EXPECT_EQ(got.b, want.b) << where;
                    }
                }
            }
        }
    }
}
