// The sparks on screen: each live spark is a tiny quad added in its colour,
// fading over its last 2000 ms; a spark whose life ran out is not drawn.
#include "framework/korvane.h"
#include "parts/part7/particle_system.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"
#include "tests/parts/part7/finale_fixture.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using finale_test::rgb8;

namespace {

constexpr int size = 128;

// Sparks in white; every other picture leaves the screen as it is.
constexpr rgb8 black{0, 0, 0};
constexpr rgb8 white{255, 255, 255};
constexpr rgb8 spark_slots[10] = {black, black, black, white, white,
                                  black, white, black, black, black};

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
    finale_test::prepare_objects(size, size);
    ASSERT_EQ(part7_init(), 1);
    finale_test::fill_slots(spark_slots, 10);
    glMatrixMode(GL_MODELVIEW);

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

    const auto at = finale_test::project(0, 0, -0.5, size, size);
    const auto p = test_gl::pixel(at.x, at.y);
    EXPECT_NEAR(p.r, 150 / 256.0 * c.strength * 255, 2);
    EXPECT_NEAR(p.g, 250 / 256.0 * c.strength * 255, 2);
    EXPECT_NEAR(p.b, 200 / 256.0 * c.strength * 255, 2);
    // The quad is 0.02 wide: well clear of it the screen stays black.
    const auto off = finale_test::project(0.03, 0, -0.5, size, size);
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
    finale_test::prepare_objects(size, size);
    ASSERT_EQ(part7_init(), 1);
    finale_test::fill_slots(spark_slots, 10);
    glMatrixMode(GL_MODELVIEW);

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
    const auto dead = finale_test::project(0.07, 0, -0.5, size, size);
    const auto live = finale_test::project(0.07, 0.05, -0.5, size, size);
    EXPECT_EQ(test_gl::pixel(dead.x, dead.y).g, 0);
    EXPECT_GT(test_gl::pixel(live.x, live.y).g, 250);
}
