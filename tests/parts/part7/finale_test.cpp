// The finale's frame in a headless GL context: the background in the fog's
// colour, the last frame, the emitter ahead on the path, the state a frame
// moves on, and the greeting laid over the middle whatever the camera does.
#include "framework/korvane.h"
#include "parts/part7/part7_scene.h"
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
#include <string>

using namespace finale_test;

namespace {

const double half_pi = std::acos(-1.0) / 2.0;

// Straight down the tube, the roll standing at the drift alone.
const sway straight_ahead{half_pi, 0.0, half_pi, 0.0};

} // namespace

// Each time is drawn once, so the background must be this frame's fog level:
// a clear colour set only after the clear would show the last frame's. The
// far end of the tube, straight ahead, shows it.
TEST(finale, background_is_the_fog_level)
{
    constexpr int size = 64;
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    set_sway(straight_ahead);

    // The part's first frame clears to the black that the set-up leaves.
    framework->elapsed = 0;
    framework->frame_time = 0;
    ASSERT_EQ(part7_draw(), 0);
    EXPECT_EQ(test_gl::pixel(size / 2, size / 2).g, 0);

    struct level_case {
        int elapsed;
        int grey;
    };
    // One frame each, so the background must follow this frame's level, not
    // the last one's: at 10000 ms, just after the near-white 9999, it is black.
    const level_case cases[] = {{2500, 64}, {9999, 255}, {10000, 0}, {15000, 127}};
    for (const level_case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        framework->elapsed = c.elapsed;
        framework->frame_time = 0;
        ASSERT_EQ(part7_draw(), 0);
        EXPECT_FLOAT_EQ(fog_level, static_cast<float>(c.elapsed % 10000) * 0.0001f);
        const auto p = test_gl::pixel(size / 2, size / 2);
        EXPECT_NEAR(p.r, c.grey, 1);
        EXPECT_NEAR(p.g, c.grey, 1);
        EXPECT_NEAR(p.b, c.grey, 1);
    }
}

TEST(finale, the_part_ends_at_20000_ms_and_that_frame_is_drawn_unseen)
{
    constexpr int size = 64;
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    show_colour(8, {100, 100, 100});
    set_sway(straight_ahead);
    headless::set_clock(5000);

    struct end_case {
        int elapsed;
        int result;
        bool shown;
    };
    // At 20000 ms a third fog cycle would begin with a black frame: the last
    // one shown is the second cycle's white end.
    const end_case cases[] = {{0, 0, true}, {19999, 0, true}, {20000, 1, false}, {20001, 1, false}};
    for (const end_case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // Red on the screen first, so that a fresh frame can be told apart.
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);

        const auto swapped = headless::frames_swapped();
        framework->elapsed = c.elapsed;
        framework->frame_time = 0;
        EXPECT_EQ(part7_draw(), c.result);
        EXPECT_EQ(headless::frames_swapped() - swapped, c.shown ? 1u : 0u);
        // Drawn either way: the red is cleared away and the greeting added
        // in the middle, over a grey background.
        const auto p = test_gl::pixel(size / 2, size / 2);
        EXPECT_GE(p.g, 98);
        EXPECT_EQ(p.r, p.g);
    }
}

// The emitter runs 700 ms ahead of the part's clock on the path, and is
// placed before the sparks are updated: a spark shed in the frame (the clock
// in its window, and no step, so it has not moved yet) starts there.
TEST(finale, emitter_is_placed_700_ms_ahead_on_the_path_before_it_sheds)
{
    constexpr int size = 64;
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    set_sway(straight_ahead);
    particles->set_emitter(0.0f, 0.0f, -1.5f);

    struct ahead_case {
        int elapsed;
        float z;    // the path at elapsed + 700
    };
    const ahead_case cases[] = {{0, -4.736f}, {300, -5.0f}, {800, -3.625f}, {1300, -2.0f}};
    int slot = 0;
    for (const ahead_case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        headless::set_clock(1200);      // an emitter spark and no other
        framework->elapsed = c.elapsed;
        ASSERT_EQ(part7_draw(), 0);
        EXPECT_FLOAT_EQ(particles->emitter_x, 0.0f);
        EXPECT_FLOAT_EQ(particles->emitter_y, 0.0f);
        EXPECT_NEAR(particles->emitter_z, c.z, 0.001);
        const particle& shed = particles->pool[slot++];
        EXPECT_GT(shed.life, 0);
        EXPECT_FLOAT_EQ(shed.x, 0.0f);
        EXPECT_FLOAT_EQ(shed.y, 0.0f);
        EXPECT_NEAR(shed.z, c.z, 0.001);
    }
}

namespace {

struct step_case {
    int frame_time;
};

std::ostream& operator<<(std::ostream& out, const step_case& c)
{
    return out << c.frame_time << " ms";
}

class frame_step : public ::testing::TestWithParam<step_case> {};

} // namespace

// A frame moves the camera's phases, its roll drift and the tunnel's scroll
// on by their rates times frame_time, so with a frame_time of 0 (two frames
// in one millisecond) they stand still; the rings take their fixed steps
// whatever the time.
TEST_P(frame_step, moves_the_camera_and_scroll_by_time_and_the_rings_by_frame)
{
    const int ms = GetParam().frame_time;
    constexpr int size = 64;
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    const sway start{1.0, 2.0, 3.0, 4.0};
    set_sway(start);
    tunnel_scroll = 0.5f;
    const float phases[ring_count] = {ring_phase[0], ring_phase[1], ring_phase[2], ring_phase[3]};

    framework->elapsed = 1000;
    framework->frame_time = ms;
    part7_update();

    const sway now = advanced(start, ms);
    EXPECT_NEAR(cam_phase_pitch, now.pitch_phase, 1e-5);
    EXPECT_NEAR(cam_phase_yaw, now.yaw_phase, 1e-5);
    EXPECT_NEAR(cam_phase_roll, now.roll_phase, 1e-5);
    EXPECT_NEAR(cam_roll_drift, now.drift, 1e-5);
    EXPECT_NEAR(tunnel_scroll, 0.5 + ms * 0.00126, 1e-5);
    const camera c = camera_of(now);
    EXPECT_NEAR(cam_pitch, c.pitch, 1e-4);
    EXPECT_NEAR(cam_yaw, c.yaw, 1e-4);
    EXPECT_NEAR(cam_roll_swing, c.roll - now.drift, 1e-4);

    const float steps[ring_count] = {0.005f, 0.0025f, 0.0025f, 0.005f};
    for (int j = 0; j < ring_count; ++j) {
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(ring_phase[j], phases[j] + steps[j]);
        EXPECT_NEAR(ring_radius[j], 0.5 + std::cos(static_cast<double>(ring_phase[j])) / 6.0, 1e-6);
    }
    EXPECT_FLOAT_EQ(ring_radius[0], ring_radius[3]);
    EXPECT_FLOAT_EQ(ring_radius[1], ring_radius[2]);
}

INSTANTIATE_TEST_SUITE_P(frame_times, frame_step,
                         ::testing::Values(step_case{0}, step_case{250}),
                         [](const ::testing::TestParamInfo<step_case>& param) {
                             return std::to_string(param.param.frame_time) + "_ms";
                         });

// The greeting: slot 8's picture on a quad two units wide ten units ahead,
// with the texture's (0, 0) at its lower left, added over a black frame, and
// ignoring the camera's sway and the fog.
TEST(finale, greeting_lies_over_the_middle_with_its_corners_in_place)
{
    constexpr int size = 128;
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    show_file(8);
    set_sway({2.0, 0.6, 1.0, 12.0});
    framework->elapsed = 0;
    framework->frame_time = 0;
    ASSERT_EQ(part7_draw(), 0);

    struct corner_case {
        double x, y;        // a quarter of the way in from each corner
        int quadrant;       // of the picture, t = 0 being its top row
    };
    const corner_case corners[] = {{-0.5, -0.5, fixture::top_left},
                                   {0.5, -0.5, fixture::top_right},
                                   {0.5, 0.5, fixture::bottom_right},
                                   {-0.5, 0.5, fixture::bottom_left}};
    for (const corner_case& c : corners) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        const auto at = project(c.x, c.y, -10.0, size, size);
        const auto p = test_gl::pixel(at.x, at.y);
        const auto seen = fixture::identify(
            {static_cast<unsigned char>(p.r), static_cast<unsigned char>(p.g),
             static_cast<unsigned char>(p.b)},
            1);
        EXPECT_EQ(seen.file, 8);
        EXPECT_EQ(seen.quadrant, c.quadrant);
    }
    // Beyond its edges the frame stays black.
    const auto outside = project(1.1, 0.0, -10.0, size, size);
    EXPECT_EQ(test_gl::pixel(outside.x, outside.y).g, 0);
}

namespace {

struct layer_case {
    const char* name;
    void (*draw)();
};

std::ostream& operator<<(std::ostream& out, const layer_case& c)
{
    return out << c.name;
}

class layer_state : public ::testing::TestWithParam<layer_case> {};

} // namespace

// The next layer, and the next frame's tunnel, count on finding blending off
// and the depth test on, and the sparks and greeting on finding the fog off.
TEST_P(layer_state, gives_back_blending_off_and_the_depth_test_on)
{
    constexpr int size = 32;
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    headless::set_clock(1211);
    particles->update(0, 0, 0, 0, 0, 0);
    particles->pool[0] = particle{0, 0, -1, 0, 0, 0, 0, 0, 0, 5000, 1, 1, 1};
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);

    GetParam().draw();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
}

INSTANTIATE_TEST_SUITE_P(
    layers, layer_state,
    ::testing::Values(layer_case{"tunnel", [] { draw_tunnel(); }},
                      layer_case{"emitter", [] { particles->draw_emitter(); }},
                      layer_case{"sparks", [] { particles->draw_particles(); }},
                      layer_case{"greeting", [] { draw_overlay(8, 1.0f, -10.0f, 0.0f); }},
                      layer_case{"whole_frame", [] { part7_draw(); }}),
    [](const ::testing::TestParamInfo<layer_case>& param) { return param.param.name; });
