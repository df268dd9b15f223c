// The winged flare on screen: each of its quads shows its own slot's picture
// with the texture's (0, 0) at its lower left, the wings open towards the eye,
// and the wings keep out of the view's roll while the flare and glow turn.
#include "framework/korvane.h"
#include "parts/part7/particle_system.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"
#include "tests/parts/part7/eye_space.h"
#include "tests/parts/part7/finale_fixture.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/quadrant_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace finale_test;

namespace {

constexpr int size = 128;
constexpr fixture::colour white{255, 255, 255};
const point emitter{0.0, 0.0, -1.2};

// The figure on a screen cleared to the given colour, in a view that stands
// still, at a clock reading; only the slots a test fills show.
void draw_figure_at(DWORD reading, fixture::colour background)
{
    headless::set_clock(reading);
    particles->set_emitter(static_cast<float>(emitter.x), static_cast<float>(emitter.y),
                           static_cast<float>(emitter.z));
    particles->update(0, 0, 0, 0, 0, 0);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    particles->draw();
}

test_gl::rgb seen_at(point p)
{
    const auto at = project(p.x, p.y, p.z, size, size);
    return test_gl::pixel(at.x, at.y);
}

void expect_colour(const test_gl::rgb& got, fixture::colour c, double scale = 1.0)
{
    EXPECT_NEAR(got.r, c.r * scale, 1.0);
    EXPECT_NEAR(got.g, c.g * scale, 1.0);
    EXPECT_NEAR(got.b, c.b * scale, 1.0);
}

enum class layer { outer_flare, flare_mask, glow, spark };

struct quad_case {
    const char* name;
    layer what;
    int slot;
    bool on_white;      // a mask multiplies a white screen; the others add to black
    double scale;       // of the picture's colour on screen
};

std::ostream& operator<<(std::ostream& out, const quad_case& c)
{
    return out << c.name << " in slot " << c.slot;
}

class figure_quad : public ::testing::TestWithParam<quad_case> {};

} // namespace

TEST_P(figure_quad, shows_its_slot_with_the_texture_origin_at_lower_left)
{
    const quad_case c = GetParam();
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    show_file(c.slot);
    // A spark close to the eye, straight ahead.
    particles->pool[0] = particle{0, 0, -0.2f, 0, 0, 0, 0, 0, 0, 5000, 1, 1, 1};
    draw_figure_at(1211, c.on_white ? white : fixture::colour{0, 0, 0});

    double half = 0.0;
    point centre = emitter;
    switch (c.what) {
    case layer::outer_flare: half = particles->flare_size; break;
    case layer::flare_mask: half = 0.1; break;
    case layer::glow: half = particles->glow_size; break;
    case layer::spark: half = 0.01; centre = {0, 0, -0.2}; break;
    }
    // A quarter of the way in from each corner, counter-clockwise from the
    // lower left, where the quad's texture runs from (0, 0).
    const double s[4] = {0.25, 0.75, 0.75, 0.25};
    const double t[4] = {0.25, 0.25, 0.75, 0.75};
    const fixture::quadrants picture = fixture::quadrants_for(c.slot);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "texture (" << s[k] << ", " << t[k] << ")");
        const point p{centre.x + (2 * s[k] - 1) * half, centre.y + (2 * t[k] - 1) * half, centre.z};
        expect_colour(seen_at(p), picture[static_cast<std::size_t>(quadrant_at(s[k], t[k]))],
                      c.scale);
    }
}

INSTANTIATE_TEST_SUITE_P(
    layers, figure_quad,
    ::testing::Values(quad_case{"outer_flare", layer::outer_flare, 5, false, 0.1},
                      quad_case{"flare_mask", layer::flare_mask, 3, true, 1.0},
                      quad_case{"glow", layer::glow, 1, false, 1.0},
                      quad_case{"spark", layer::spark, 6, false, 1.0}),
    [](const ::testing::TestParamInfo<quad_case>& param) { return param.param.name; });

namespace {

struct wing_point {
    int slot;       // 2 the picture, added to black; 4 the mask, on white
    int wing;       // 1 on the left, 2 on the right
    double s, t;    // where on the wing's texture; outside 0 to 1, beside the wing
};

std::ostream& operator<<(std::ostream& out, const wing_point& c)
{
    return out << "slot " << c.slot << ", wing " << c.wing << " at (" << c.s << ", " << c.t << ")";
}

class open_wings : public ::testing::TestWithParam<wing_point> {};

} // namespace

// At a clock reading of 0 the wings stand open at 70 degrees (cos 0 times an
// amplitude of 70 + 17 sin 0). Each turns about the vertical axis through the
// emitter so that its outer edge, where the texture's s is 0, comes towards
// the eye: a point near that edge lands well outside where it would if the
// wing turned away. Points just beyond a wing's edges stay as the screen was.
TEST_P(open_wings, turn_their_outer_edges_towards_the_eye)
{
    const wing_point c = GetParam();
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    show_file(c.slot);
    const fixture::colour background = c.slot == 4 ? white : fixture::colour{0, 0, 0};
    draw_figure_at(0, background);
    ASSERT_NEAR(particles->wing_angle, 70.0f, 1e-4);

    // Wing 1 hangs left of the axis at x -0.2 to 0 with s = 0 at -0.2, and
    // from 0.12 below the emitter to 0.23 above it; wing 2 is its mirror image.
    const double side = c.wing == 1 ? -1.0 : 1.0;
    transform m = translated(identity(), emitter);
    m = rotated(m, -side * 70.0, {0, 1, 0});
    m = translated(m, {side * 0.1, 0.13, 0});
    const point on_wing = apply(m, {side * (0.1 - 0.2 * c.s), -0.25 + 0.35 * c.t, 0});

    const bool inside = c.s >= 0 && c.s <= 1 && c.t >= 0 && c.t <= 1;
    expect_colour(seen_at(on_wing),
                  inside ? fixture::quadrants_for(c.slot)[static_cast<std::size_t>(
                               quadrant_at(c.s, c.t))]
                         : background);
}

INSTANTIATE_TEST_SUITE_P(
    points, open_wings,
    ::testing::Values(wing_point{2, 1, 0.1, 0.25}, wing_point{2, 1, 0.7, 0.75},
                      wing_point{2, 2, 0.1, 0.75}, wing_point{2, 2, 0.7, 0.25},
                      wing_point{4, 1, 0.1, 0.75}, wing_point{4, 2, 0.7, 0.25},
                      // just below each wing, and beyond its outer edge
                      wing_point{2, 1, 0.5, -0.05}, wing_point{2, 2, 0.5, -0.05},
                      wing_point{2, 1, -0.15, 0.5}, wing_point{4, 2, -0.15, 0.5}));

namespace {

// A point near the emitter, in units of a figure's half-size (or of world
// units for the wings), and whether its figure lights it.
enum class figure { glow, flare, wing };

struct roll_case {
    float roll;
    figure what;
    double dx, dy;
    bool lit;
};

std::ostream& operator<<(std::ostream& out, const roll_case& c)
{
    const char* names[] = {"glow", "flare", "wing"};
    return out << names[static_cast<int>(c.what)] << " at (" << c.dx << ", " << c.dy
               << ") rolled " << c.roll << (c.lit ? ": lit" : ": dark");
}

class roll : public ::testing::TestWithParam<roll_case> {};

} // namespace

TEST_P(roll, wings_ignore_it_while_the_flare_and_glow_turn_with_it)
{
    const roll_case c = GetParam();
    constexpr int big = 256;
    OPEN_TEST_GL(big, big);
    start_part(big, big);
    // Glow red, wings green, outer flare blue (added at a tenth).
    show_colour(1, {255, 0, 0});
    show_colour(2, {0, 255, 0});
    show_colour(5, {0, 0, 255});
    const double half_pi = std::acos(-1.0) / 2.0;
    set_sway({half_pi, 0.0, half_pi, c.roll});
    framework->frame_time = 0;
    // cos(236 / 150) is nearly 0: the wings lie almost flat, side by side.
    headless::set_clock(236);
    framework->elapsed = 0;
    ASSERT_EQ(part7_draw(), 0);
    ASSERT_LT(particles->wing_angle, 0.5f);
    EXPECT_NEAR(particles->view_rz, c.roll, 1e-5);

    double unit = 1.0;
    if (c.what == figure::glow)
        unit = particles->glow_size;
    if (c.what == figure::flare)
        unit = particles->flare_size;
    const auto at = project(static_cast<double>(particles->emitter_x) + c.dx * unit,
                            static_cast<double>(particles->emitter_y) + c.dy * unit,
                            static_cast<double>(particles->emitter_z), big, big);
    const auto p = test_gl::pixel(at.x, at.y);
    const int channel = c.what == figure::glow ? p.r : c.what == figure::wing ? p.g : p.b;
    const int lit_level = c.what == figure::flare ? 25 : 255;
    if (c.lit)
        EXPECT_NEAR(channel, lit_level, 2);
    else
        EXPECT_EQ(channel, 0);
}

INSTANTIATE_TEST_SUITE_P(
    points, roll,
    ::testing::Values(
        // Square figures: a corner is lit upright, not turned by 45 degrees;
        // a point beyond the side is lit only when turned.
        roll_case{0, figure::glow, 0.85, 0.85, true}, roll_case{0, figure::glow, 1.25, 0, false},
        roll_case{45, figure::glow, 0.85, 0.85, false}, roll_case{45, figure::glow, 1.25, 0, true},
        roll_case{0, figure::flare, 0.85, 0.85, true}, roll_case{0, figure::flare, 1.25, 0, false},
        roll_case{45, figure::flare, 0.85, 0.85, false},
        roll_case{45, figure::flare, 1.25, 0, true},
        // The wings cover x -0.2 to 0.2, y -0.12 to 0.23 round the emitter at
        // every roll; (0, 0.27) would be inside them if they turned by 45.
        roll_case{0, figure::wing, 0.15, 0.2, true}, roll_case{0, figure::wing, -0.15, -0.1, true},
        roll_case{0, figure::wing, 0, 0.27, false}, roll_case{45, figure::wing, 0.15, 0.2, true},
        roll_case{45, figure::wing, -0.15, -0.1, true},
        roll_case{45, figure::wing, 0, 0.27, false}));
