// The sparks on screen: each live spark is a tiny quad added in its colour,
// fading over its last 2000 ms; a spark whose life ran out is not drawn; the
// sparks and the flare stand in the camera's view, the wings in it less its roll.
#include "framework/korvane.h"
#include "parts/part7/particle_system.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"
#include "tests/parts/part7/eye_space.h"
#include "tests/parts/part7/finale_fixture.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

using namespace finale_test;

namespace {

constexpr int size = 128;

// Sparks in white; every other picture leaves the screen as it is.
void start_with_white_sparks()
{
    start_part(size, size);
    show_colour(6, {255, 255, 255});
    glMatrixMode(GL_MODELVIEW);
}

struct fade_case {
    int life_before;    // aged by a 70 ms step before drawing
    int life_after;
    double strength;    // alpha as GL clamps it
};

std::ostream& operator<<(std::ostream& out, const fade_case& c)
{
    return out << "life " << c.life_before << " -> " << c.life_after;
}

class spark_fade : public ::testing::TestWithParam<fade_case> {};

} // namespace

TEST_P(spark_fade, draws_the_colour_times_the_clamped_alpha)
{
    const fade_case c = GetParam();
    OPEN_TEST_GL(size, size);
    start_with_white_sparks();

    // 1211 and 1281 spawn nothing: only the placed spark is in the pool.
    headless::set_clock(1211);
    particles->update(0, 0, 0, 0, 0, 0);
    particles->pool[0] = particle{0, 0, -0.5f, 0, 0, 0, 0, 0, 0, c.life_before,
                                  150 / 256.0f, 250 / 256.0f, 200 / 256.0f};
    headless::set_clock(1281);
    particles->update(0, 0, 0, 0, 0, 0);
    ASSERT_EQ(particles->step_ms, 70);
    ASSERT_EQ(particles->pool[0].life, c.life_after);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    particles->draw_particles();

    const auto at = project(0, 0, -0.5, size, size);
    const auto p = test_gl::pixel(at.x, at.y);
    EXPECT_NEAR(p.r, 150 / 256.0 * c.strength * 255, 2);
    EXPECT_NEAR(p.g, 250 / 256.0 * c.strength * 255, 2);
    EXPECT_NEAR(p.b, 200 / 256.0 * c.strength * 255, 2);
    // The quad is 0.02 wide: well clear of it the screen stays black.
    const auto off = project(0.03, 0, -0.5, size, size);
    EXPECT_EQ(test_gl::pixel(off.x, off.y).g, 0);
}

INSTANTIATE_TEST_SUITE_P(lives, spark_fade,
                         ::testing::Values(fade_case{5070, 5000, 1.0},
                                           fade_case{2070, 2000, 1.0},
                                           fade_case{1070, 1000, 0.5},
                                           fade_case{270, 200, 0.1},
                                           // life 50, step 70: 0, not -20, and gone
                                           fade_case{50, 0, 0.0}));

TEST(spark_drawing, a_spark_that_dies_in_a_step_is_moved_but_not_drawn)
{
    OPEN_TEST_GL(size, size);
    start_with_white_sparks();

    headless::set_clock(1211);
    particles->update(0, 0, 0, 0, 0, 0);
    // Two sparks flying the same way; the first has 50 ms left.
    particles->pool[0] = particle{0, 0, -0.5f, 1, 0, 0, 0, 0, 0, 50, 1, 1, 1};
    particles->pool[1] = particle{0, 0.05f, -0.5f, 1, 0, 0, 0, 0, 0, 5000, 1, 1, 1};
    headless::set_clock(1281);
    particles->update(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(particles->pool[0].life, 0);
    EXPECT_NEAR(particles->pool[0].x, 0.07, 1e-6);
    EXPECT_NEAR(particles->pool[1].x, 0.07, 1e-6);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    particles->draw_particles();
    const auto dead = project(0.07, 0, -0.5, size, size);
    const auto live = project(0.07, 0.05, -0.5, size, size);
    EXPECT_EQ(test_gl::pixel(dead.x, dead.y).g, 0);
    EXPECT_GT(test_gl::pixel(live.x, live.y).g, 250);
}

namespace {

// The pixel where an eye-space point lands, which must be on screen.
test_gl::rgb pixel_of(point p)
{
    const auto at = project(p.x, p.y, p.z, size, size);
    EXPECT_TRUE(at.x >= 2 && at.x < size - 2 && at.y >= 2 && at.y < size - 2)
        << "off screen at (" << at.x << ", " << at.y << ")";
    return test_gl::pixel(std::clamp(at.x, 0, size - 1), std::clamp(at.y, 0, size - 1));
}

struct view_frame {
    int frame_time;
    sway at;
};

} // namespace

// Two frames 300 ms apart with the camera pitched, turned and rolled: each
// spark and the glow land where the camera's view puts them, the wings where
// that view without its roll puts them. Glow red, wings green, sparks blue.
TEST(spark_drawing, sparks_flare_and_wings_stand_in_the_camera_view)
{
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    show_colour(1, {255, 0, 0});
    show_colour(2, {0, 255, 0});
    show_colour(6, {0, 0, 255});
    // Pitch 9 cos 2.03 = -4, yaw 10 sin 0.52 = 5, roll 10 + 21 cos 1.
    const sway start{2.03, 0.52, 1.0, 10.0};
    set_sway(start);
    const point sparks[] = {{0.1, 0.12, -2.0}, {-0.15, 0.15, -3.0}, {0.0, 0.25, -2.5}};
    for (int i = 0; i < 3; ++i) {
        const point& s = sparks[i];
        particles->pool[i] = particle{static_cast<float>(s.x), static_cast<float>(s.y),
                                      static_cast<float>(s.z), 0, 0, 0, 0, 0, 0, 5000, 1, 1, 1};
    }

    // The part's clock stays at 0 (a black fog, the emitter ahead on the path)
    // while the camera integrates the frame time it is given.
    const view_frame frames[] = {{0, start}, {300, advanced(start, 300)}};
    for (const view_frame& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame_time " << f.frame_time);
        headless::set_clock(1211);      // spawns nothing, and no step
        framework->elapsed = 0;
        framework->frame_time = f.frame_time;
        ASSERT_EQ(part7_draw(), 0);

        const camera cam = camera_of(f.at);
        const transform v = camera_view(cam);
        for (const point& s : sparks) {
            SCOPED_TRACE(testing::Message()
                         << "spark at (" << s.x << ", " << s.y << ", " << s.z << ")");
            EXPECT_GT(pixel_of(apply(v, s)).b, 250);
        }
        const point emitter{particles->emitter_x, particles->emitter_y, particles->emitter_z};
        EXPECT_GT(pixel_of(apply(v, emitter)).r, 250) << "glow";

        // The middle of each wing, turned by the wing angle about the
        // vertical axis through the emitter.
        for (const double side : {-1.0, 1.0}) {
            SCOPED_TRACE(side < 0 ? "first wing" : "second wing");
            transform w = translated(wing_view(cam), emitter);
            w = rotated(w, -side * static_cast<double>(particles->wing_angle), {0, 1, 0});
            w = translated(w, {side * 0.1, 0.13, 0});
            EXPECT_GT(pixel_of(apply(w, {0.0, -0.075, 0.0})).g, 250);
        }
    }
}
