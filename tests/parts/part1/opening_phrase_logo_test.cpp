// Phrases and logo frames, drawn with quadrant pictures of their slots' own
// colours: every pixel of the frame is checked for which picture shows there,
// how bright, and which way up. Both take a file's first row (texture t = 0)
// along the lower edge of their quads.
#include "tests/parts/part1/opening_scene_fixture.h"

#include <cmath>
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

// What a pixel should show; `unsure` where its centre lies so near the edge
// of a quad or of a quadrant that either side may be drawn there.
struct expected_pixel {
    bool unsure;
    double r, g, b;
};

// Where the ray through a pixel's centre meets the plane `depth` units out.
struct eye_point {
    double x, y;
    double pixel;   // a pixel's side there
};
eye_point through(int column, int row, double depth)
{
    return {ray_slope_x(column) * depth, ray_slope(row) * depth,
            2.0 * tan_half_fov() * depth / opening_scene::height};
}

// Within `margin` of a multiple of `step`.
bool near_grid(double v, double step, double margin)
{
    return std::abs(v / step - std::round(v / step)) * step < margin;
}

// Compares every pixel of the frame just drawn with want(column, row) and
// reports how many differ, with the first of them.
template <typename want_at>
void expect_frame(want_at want, double tolerance, const std::string& what)
{
    const frame_pixels frame;
    int wrong = 0;
    std::string first;
    for (int row = 0; row < opening_scene::height; ++row) {
        for (int column = 0; column < opening_scene::width; ++column) {
            const expected_pixel e = want(column, row);
            if (e.unsure)
                continue;
            const test_gl::rgb got = frame.at(column, row);
            if (std::abs(got.r - e.r) <= tolerance && std::abs(got.g - e.g) <= tolerance &&
                std::abs(got.b - e.b) <= tolerance)
                continue;
            if (wrong++ == 0)
                first = "pixel " + std::to_string(column) + ", " + std::to_string(row) + " is (" +
                        std::to_string(got.r) + ", " + std::to_string(got.g) + ", " +
                        std::to_string(got.b) + "), not (" + std::to_string(e.r) + ", " +
                        std::to_string(e.g) + ", " + std::to_string(e.b) + ")";
        }
    }
    EXPECT_EQ(wrong, 0) << what << ": first " << first;
}

} // namespace

TEST_F(opening_scene, phrases_show_their_own_pictures_in_turn_right_way_up)
{
    for (int slot = 4; slot <= 10; ++slot)
        fill_quadrants(slot);

    // One phrase at a time: each fading in and fading out, at times when no
    // other phrase is up. Grey b = d / 3000 going in, 1 - (d - 3000) / 3000
    // going out, and 4 + d / 3000 units out, where d is the time since start;
    // a 2 x 2 square centred across the screen at its own height y.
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
        const double b = c.d < 3000 ? c.d / 3000.0 : 1.0 - (c.d - 3000) / 3000.0;
        const double depth = 4.0 + c.d / 3000.0;
        const fixture::quadrants picture = fixture::quadrants_for(c.slot);
        const auto want = [&](int column, int row) {
            const eye_point p = through(column, row, depth);
            const double qx = p.x;
            const double qy = p.y - c.y;
            const double margin = 0.6 * p.pixel;
            if (near_grid(qx, 1.0, margin) || near_grid(qy, 1.0, margin))
                return expected_pixel{true, 0, 0, 0};
            if (std::abs(qx) > 1.0 || std::abs(qy) > 1.0)
                return expected_pixel{false, 0, 0, 0};
            const fixture::colour q = picture[seen_at(qx, qy)];
            return expected_pixel{false, b * q.r, b * q.g, b * q.b};
        };
        expect_frame(want, 1.5,
                     "phrase " + std::to_string(c.phrase) + " at " + std::to_string(c.e));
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
        // Tile (r, c) spans x from c - 2 to c - 1 and y from -r to 1 - r, 7
        // units out: row 0 on top, column 0 on the left, at full brightness.
        const auto want = [&](int column, int row) {
            const eye_point p = through(column, row, 7.0);
            const double x = p.x + 2.0;
            const double y = 1.0 - p.y;   // 0 on the logo's top edge, 2 on its bottom
            const double margin = 0.6 * p.pixel;
            if (c.frame < 0)
                return expected_pixel{false, 0, 0, 0};
            if (near_grid(x, 0.5, margin) || near_grid(y, 0.5, margin))
                return expected_pixel{true, 0, 0, 0};
            if (x < 0.0 || x > 4.0 || y < 0.0 || y > 2.0)
                return expected_pixel{false, 0, 0, 0};
            const int tile_row = static_cast<int>(y);
            const int tile_column = static_cast<int>(x);
            const int slot = 11 + 8 * c.frame + 4 * tile_row + tile_column;
            // From the tile's centre, up and right positive.
            const double qx = x - tile_column - 0.5;
            const double qy = tile_row + 0.5 - y;
            const fixture::colour q = fixture::quadrants_for(slot)[seen_at(qx, qy)];
            return expected_pixel{false, static_cast<double>(q.r), static_cast<double>(q.g),
                                  static_cast<double>(q.b)};
        };
        expect_frame(want, 0.0, "logo at " + std::to_string(c.e));
    }
}
