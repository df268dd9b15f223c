// The sea: water and two foam layers added on the black background, each its
// picture repeated four times across the square and sliding with its own offset.
#include "framework/korvane.h"
#include "parts/part6/part6.h"
#include "tests/parts/part6/part6_fixture.h"
#include "tests/parts/part6/part6_view.h"

#include <cmath>

using namespace part6_test;

namespace {

// Each layer's weight on the screen: the colour 0.8 times its alpha.
constexpr double layer_weight[sea_layer_count] = {0.8 * 0.6, 0.8 * 0.2, 0.8 * 0.2};

constexpr int ramp_side = 256;

double fraction(double x)
{
    return x - std::floor(x);
}

// The texel of a 256-texel repeat that a coordinate falls in.
int texel(double coordinate)
{
    return static_cast<int>(fraction(coordinate) * ramp_side) % ramp_side;
}

// Red rises with s over the repeat and green with t, texel by texel.
fixture::picture saw_picture()
{
    fixture::picture p{ramp_side, ramp_side, {}};
    for (int y = 0; y < ramp_side; ++y)
        for (int x = 0; x < ramp_side; ++x)
            p.rgb.insert(p.rgb.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0});
    return p;
}

// A ramp that climbs over the first quarter of the repeat and falls over the
// rest: a sum of two layers of it stays a smooth function of where each lies,
// and it tells a coordinate from its mirror image.
int peak(int i)
{
    return i < ramp_side / 4 ? 4 * i : 4 * (ramp_side - 1 - i) / 3;
}

fixture::picture peak_picture()
{
    fixture::picture p{ramp_side, ramp_side, {}};
    for (int y = 0; y < ramp_side; ++y)
        for (int x = 0; x < ramp_side; ++x)
            p.rgb.insert(p.rgb.end(),
                         {static_cast<std::uint8_t>(peak(x)), static_cast<std::uint8_t>(peak(y)), 0});
    return p;
}

// White masks and black tiles: the screen shows the sea alone.
void show_the_sea_alone(GLuint water, GLuint foam)
{
    fill_slots(black, white, black, black);
    framework->textures[sea_water_slot] = water;
    framework->textures[sea_foam_slot] = foam;
}

struct sea_case {
    const char* what;
    bool water, foam;  // which layers carry the peak picture; the others are black
    int elapsed;
};

const sea_case sea_cases[] = {
    {"water at the start", true, false, 0},
    {"water after ten seconds", true, false, 10000},
    {"foam at the start", false, true, 0},
    {"foam after ten seconds", false, true, 10000},
};

} // namespace

TEST_F(part6_frame, each_sea_layer_lies_where_its_offset_puts_it)
{
    const GLuint picture = fixture::texture(peak_picture());
    const GLuint none = fixture::solid_texture(black);
    for (const auto& c : sea_cases) {
        SCOPED_TRACE(c.what);
        show_the_sea_alone(c.water ? picture : none, c.foam ? picture : none);
        draw_frame(c.elapsed);
        const frame_pixels frame = read_frame();
        pixel_misses misses;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Above the horizon the black background shows.
                sea_point p{};
                const bool on_the_sea = sea_point_at(x, y, p);
                double red = 0.0, green = 0.0;
                for (int layer = 0; on_the_sea && layer < sea_layer_count; ++layer) {
                    if (layer == 0 ? !c.water : !c.foam)
                        continue;
                    // The offsets themselves are checked against their curves below.
                    float u = 0.0f, v = 0.0f;
                    sea_offset(layer, c.elapsed, u, v);
                    const tex_point t = sea_texture_point(p, u, v);
                    red += layer_weight[layer] * peak(texel(t.s));
                    green += layer_weight[layer] * peak(texel(t.t));
                }
                const colour expected = {static_cast<unsigned char>(std::lround(red)),
                                         static_cast<unsigned char>(std::lround(green)), 0};
                misses.check(x, y, near(frame.at(x, y), expected, 3));
            }
        }
        EXPECT_EQ(misses.count, 0) << misses.first;
    }
}

TEST_F(part6_frame, the_water_slides_by_its_offset_between_two_frames)
{
    // From 0 to 10 s the water's offset goes from (cos 2.8, sin 0) to
    // (cos 3.05, sin 0.25): about -0.054 of a repeat along s, +0.247 along t.
    const double du = std::cos(0.25 + 2.8) - std::cos(2.8);
    const double dv = std::sin(0.25);
    show_the_sea_alone(fixture::texture(saw_picture()), fixture::solid_texture(black));
    draw_frame(0);
    const frame_pixels before = read_frame();
    draw_frame(10000);
    const frame_pixels after = read_frame();
    // Where in the repeat a pixel samples, from its red (s) or green (t).
    const auto where = [](int level) { return (level / layer_weight[0] + 0.5) / ramp_side; };
    // The shortest way round the repeat from a to b.
    const auto moved = [](double a, double b) { return fraction(b - a + 0.5) - 0.5; };
    pixel_misses misses;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            sea_point p{};
            if (!sea_point_at(x, y, p))
                continue;
            const colour a = before.at(x, y);
            const colour b = after.at(x, y);
            const double ds = moved(where(a.r), where(b.r));
            const double dt = moved(where(a.g), where(b.g));
            if (std::abs(ds - du) > 0.02 || std::abs(dt - dv) > 0.02)
                misses.check(x, y, testing::AssertionFailure() << "slid by (" << ds << ", " << dt << ")");
        }
    }
    EXPECT_EQ(misses.count, 0) << misses.first;
}

namespace {

struct offset_case {
    int layer;
    int elapsed;
    double u, v;
};

// Each layer at the part's start and end: the direction and the distance it
// has gone round its curve by then.
const offset_case offset_cases[] = {
    {0, 0, std::cos(2.8), 0.0},
    {0, 20000, std::cos(0.5 + 2.8), std::sin(0.5)},
    {1, 0, std::cos(0.93), std::sin(1.76)},
    {1, 20000, std::cos(20000.0 / 39000 + 0.93), std::sin(20000.0 / 37500 + 1.76)},
    {2, 0, std::cos(1.25), std::sin(2.32)},
    {2, 20000, std::cos(20000.0 / 36300 + 1.25), std::sin(20000.0 / 33500 + 2.32)},
};

} // namespace

TEST(sea_offset, follows_each_layers_curve)
{
    for (const auto& c : offset_cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " at " << c.elapsed << " ms");
        float u = 9.0f, v = 9.0f;
        sea_offset(c.layer, c.elapsed, u, v);
        EXPECT_NEAR(u, c.u, 2e-6);
        EXPECT_NEAR(v, c.v, 2e-6);
    }
}
