// The sea and the sky. Each of their pictures is a gradient, red across and
// green along, with a blue of its own: a pixel then tells which texel each
// layer sampled, so a texture corner, a repeat count, a slot or the streaming's
// direction that is wrong changes it.
#include "tests/parts/part1/opening_planes.h"
#include "tests/parts/part1/opening_scene_fixture.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace opening_planes;

namespace {

constexpr int side = 32;   // texels of a gradient picture each way

// Texel (i, j) is (8i + 4, 8j + 4, blue): i counts across (s), j along (t).
GLuint gradient_texture(unsigned char blue)
{
    fixture::picture p{side, side, {}};
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            p.rgb.insert(p.rgb.end(), {static_cast<std::uint8_t>(8 * i + 4),
                                       static_cast<std::uint8_t>(8 * j + 4), blue});
    return fixture::texture(p);
}

double texel_value(double coordinate)
{
    return 8.0 * std::floor((coordinate - std::floor(coordinate)) * side) + 4.0;
}

// A coordinate this close to a texel's edge may land on either side of it.
bool on_texel_edge(double coordinate)
{
    const double texels = coordinate * side;
    return std::abs(texels - std::round(texels)) < 0.02;
}

const unsigned char slot_blue[4] = {200, 60, 160, 90};   // ocean, foam, cloud, mist

struct plane {
    const char* name;
    point (*on)(double dx, double dy);
    double (*alpha)(double fade, double y);
    std::vector<layer> (*layers)(int e);
    std::vector<int> rows;   // rows well inside the plane, where texels are large
};

const plane sea = {"sea", on_sea, sea_alpha, sea_layers, {50, 62, 78, 95}};
const plane sky = {"sky", on_sky, sky_alpha, sky_layers, {0, 10, 22, 34}};
const int columns[] = {3, 40, 64, 90, 124};

// Every layer of the plane adds its texel times the vertex alpha there; false
// when a coordinate lies on a texel's edge.
bool expected_colour(const plane& p, int e, int column, int row, double out[3])
{
    const point at = p.on(ray_slope_x(column), ray_slope(row));
    const double a = p.alpha(fade_at(e), at.y);
    out[0] = out[1] = out[2] = 0.0;
    for (const layer& l : p.layers(e)) {
        if (on_texel_edge(l.s(at)) || on_texel_edge(l.t(at)))
            return false;
        out[0] += a * texel_value(l.s(at));
        out[1] += a * texel_value(l.t(at));
        out[2] += a * slot_blue[l.slot];
    }
    return true;
}

void expect_planes_at(int e)
{
    const frame_pixels frame;
    for (const plane* p : {&sea, &sky}) {
        for (int row : p->rows) {
            for (int column : columns) {
                double want[3];
                if (!expected_colour(*p, e, column, row, want))
                    continue;
                const test_gl::rgb got = frame.at(column, row);
                const std::string where = std::string(p->name) + " at " + std::to_string(e) +
                                          " ms, pixel " + std::to_string(column) + ", " +
                                          std::to_string(row);
                EXPECT_NEAR(got.r, want[0], 3.0) << where;
                EXPECT_NEAR(got.g, want[1], 3.0) << where;
                EXPECT_NEAR(got.b, want[2], 3.0) << where;
            }
        }
    }
}

} // namespace

class opening_layers : public opening_scene {
protected:
    void SetUp() override
    {
        opening_scene::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int slot = 0; slot < 4; ++slot)
            framework->textures[slot] = gradient_texture(slot_blue[slot]);
    }
};

TEST_F(opening_layers, sea_and_sky_fade_in_between_4_and_16_seconds)
{
    for (int e : {3999, 4000, 10000, 16000, 23000}) {
        draw_at(e);
        expect_planes_at(e);
    }
}

TEST_F(opening_layers, pictures_lie_where_their_texture_corners_put_them)
{
    // Circling only, then streaming slowly and fast.
    for (int e : {20000, 30000, 45000, 52000, 59999}) {
        draw_at(e);
        expect_planes_at(e);
    }
}

TEST_F(opening_layers, sea_streams_towards_the_viewer_and_sky_towards_overhead)
{
    // One layer alone, sampled at one pixel in two frames a known time apart:
    // the texel it shows moves along t by the streaming plus the layer's own
    // circling, forwards for the sea and backwards for the sky, both of which
    // carry the picture towards the eye.
    struct motion_case {
        const char* name;
        const plane* p;
        int layer;   // in the plane's list
        int row;
        int from, to;   // ms
    };
    const motion_case cases[] = {
        {"ocean", &sea, 0, 78, 52000, 52500},
        {"ocean, slowly", &sea, 0, 78, 30000, 31000},
        {"cloud", &sky, 0, 10, 52000, 53500},
        {"mist", &sky, 1, 10, 52000, 53500},
    };
    const int column = 64;
    const unsigned char blue = 250;
    // Either frame's texel may be off by one where the coordinate is cut.
    const double tolerance = 1.5 / side;
    for (const motion_case& c : cases) {
        const int slot = c.p->layers(0)[static_cast<std::size_t>(c.layer)].slot;
        for (int other = 0; other < 4; ++other)
            framework->textures[other] =
                other == slot ? gradient_texture(blue) : fixture::solid_texture({0, 0, 0});

        // The texel of each frame, from the red and green against the blue,
        // whatever the alpha.
        double s_texel[2];
        double t_texel[2];
        const int times[2] = {c.from, c.to};
        for (int k = 0; k < 2; ++k) {
            draw_at(times[k]);
            const test_gl::rgb got = test_gl::pixel(column, c.row);
            ASSERT_GT(got.b, 50) << c.name;
            s_texel[k] = (got.r * blue / static_cast<double>(got.b) - 4.0) / 8.0;
            t_texel[k] = (got.g * blue / static_cast<double>(got.b) - 4.0) / 8.0;
        }
        // The shorter way round the picture.
        const auto moved = [](double before, double after) {
            return (std::fmod(after - before + 1.5 * side, side) - 0.5 * side) / side;
        };
        const layer before = c.p->layers(c.from)[static_cast<std::size_t>(c.layer)];
        const layer after = c.p->layers(c.to)[static_cast<std::size_t>(c.layer)];
        const double t_moved = moved(t_texel[0], t_texel[1]);
        EXPECT_EQ(t_moved > 0, c.p == &sea) << c.name << ": moved " << t_moved << " along t";
        EXPECT_NEAR(t_moved, after.t0 - before.t0, tolerance) << c.name << " along t";
        EXPECT_NEAR(moved(s_texel[0], s_texel[1]), after.s0 - before.s0, tolerance)
            << c.name << " across";
    }
}

TEST_F(opening_layers, horizon_lies_slightly_above_the_middle)
{
    fill(0, {200, 0, 0});
    fill(1, {0, 100, 0});
    fill(2, {0, 0, 150});
    fill(3, {0, 0, 100});
    draw_at(16000);
    // The sea's far edge, 1.9986 out and 0.0523 up, and the sky's far edge,
    // 1.9986 out and 0.0532 up, just above it.
    const auto row_at = [](double y, double z) {
        return (1.0 + y / z / tan_half_fov()) / 2.0 * height;
    };
    const double sea_top = row_at(cos87, -1.0 - sin87);
    const double sky_bottom = row_at(0.1055 - cos87, -1.0 - sin87);
    ASSERT_LT(sky_bottom, sea_top);
    ASSERT_GT(sky_bottom, height / 3.0);
    ASSERT_LT(sea_top, height / 2.0);
    const frame_pixels frame;
    for (int x : {3, width / 2, width - 4}) {
        for (int y = 0; y < height; ++y) {
            const test_gl::rgb p = frame.at(x, y);
            if (y + 1 < sky_bottom) {
                EXPECT_GT(p.b, 0) << "sky at row " << y;
                EXPECT_EQ(p.r, 0) << "no sea above the horizon, row " << y;
            } else if (y > sea_top) {
                EXPECT_GT(p.r, 0) << "sea at row " << y;
                EXPECT_EQ(p.b, 0) << "no sky below the horizon, row " << y;
            }
        }
    }
}

TEST_F(opening_layers, missing_pictures_draw_in_the_vertex_colour)
{
    for (int slot = 0; slot < slots; ++slot)
        framework->textures[slot] = 0;

    // Phrase 1 half way in: a grey square of level 0.5 around the centre.
    draw_at(1500);
    const test_gl::rgb centre = test_gl::pixel(width / 2, row_of(0.2, -4.5));
    EXPECT_NEAR(centre.r, 127.5, 1.0);
    EXPECT_EQ(centre.r, centre.g);
    EXPECT_EQ(centre.r, centre.b);
    EXPECT_EQ(test_gl::pixel(1, height - 1).r, 0) << "no sea yet";

    // The sea at half brightness: three white quads scaled by their alphas.
    draw_at(10000);
    const double sea_white = 3 * 255 * sea_alpha(0.5, on_sea(0, ray_slope(height - 1)).y);
    const test_gl::rgb p = test_gl::pixel(1, height - 1);
    EXPECT_NEAR(p.r, sea_white, 2.0);
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.r, p.b);
}
