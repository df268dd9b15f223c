// The finale in a headless GL context with solid-colour pictures: the fog and
// the background a frame behind it, the tunnel's sectors, the last frame, and
// the wings that keep out of the roll.
#include "framework/korvane.h"
#include "parts/part7/part7_scene.h"
#include "parts/part7/particle_system.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"
#include "tests/parts/part7/finale_fixture.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

using finale_test::rgb8;

namespace {

constexpr rgb8 black{0, 0, 0};
constexpr rgb8 white{255, 255, 255};
const float half_pi = static_cast<float>(std::acos(-1.0) / 2.0);

// A camera that looks straight down the tube and stands still (frame_time 0
// keeps the phases where they are): pitch cos(pi/2) = 0, yaw sin(0) = 0,
// swing cos(pi/2) = 0, so the roll is the drift alone.
void still_camera(float roll)
{
    cam_phase_pitch = half_pi;
    cam_phase_yaw = 0.0f;
    cam_phase_roll = half_pi;
    cam_roll_drift = roll;
    framework->frame_time = 0;
}

void start_part(int size, const rgb8 (&slots)[10])
{
    finale_test::prepare_objects(size, size);
    ASSERT_EQ(part7_init(), 1);
    finale_test::fill_slots(slots, 10);
}

// Only the background shows: black pictures added, white masks.
constexpr rgb8 background_only[10] = {black, black, black, white, white,
                                      black, black, black, black, black};

struct fog_frame {
    int elapsed;
    int background;     // grey of this frame's background: the last frame's fog
};

} // namespace

TEST(finale, the_background_shows_the_fog_level_one_frame_late)
{
    constexpr int size = 128;
    OPEN_TEST_GL(size, size);
    start_part(size, background_only);
    still_camera(0.0f);

    const fog_frame frames[] = {
        {9999, 0},          // the first frame clears to the black of the set-up
        {10000, 255},       // 0.9999 from the frame before
        {10001, 0},         // 0 from 10000
        {15000, 0},
        {15001, 127},       // 0.5 from 15000
    };
    for (const fog_frame& f : frames) {
        SCOPED_TRACE(f.elapsed);
        framework->elapsed = f.elapsed;
        framework->frame_time = 0;
        ASSERT_EQ(part7_draw(), 0);
        EXPECT_FLOAT_EQ(fog_level, static_cast<float>(f.elapsed % 10000) * 0.0001f);
        // The far end of the tube, straight ahead: nothing is drawn there.
        const auto p = test_gl::pixel(size / 2, size / 2);
        EXPECT_NEAR(p.r, f.background, 1);
        EXPECT_NEAR(p.g, f.background, 1);
        EXPECT_NEAR(p.b, f.background, 1);
    }
}

TEST(finale, the_tunnel_is_thirteen_sectors_the_last_over_the_first)
{
    constexpr int size = 128;
    OPEN_TEST_GL(size, size);
    constexpr rgb8 grey{60, 60, 60};
    const rgb8 slots[10] = {grey, black, black, white, white, black, black, black, black, black};
    start_part(size, slots);

    // Added up, each sector's coverage shows: one layer of grey or two.
    for (float& r : ring_radius)
        r = 0.5f;
    tunnel_scroll = 0.0f;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_tunnel();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);

    const double pi = std::acos(-1.0);
    for (int sector = 0; sector < 12; ++sector) {
        SCOPED_TRACE(sector);
        // Through the middle of the sector, outside the far opening's picture.
        const double angle = (sector * 30 + 15) * pi / 180.0;
        const int x = static_cast<int>(size / 2 + 0.6 * size / 2 * std::cos(angle));
        const int y = static_cast<int>(size / 2 - 0.6 * size / 2 * std::sin(angle));
        const int layers = sector == 0 ? 2 : 1;
        EXPECT_NEAR(test_gl::pixel(x, y).g, layers * 30, 2);
    }
    // Straight ahead is the open far end.
    EXPECT_EQ(test_gl::pixel(size / 2, size / 2).g, 0);
}

TEST(finale, the_frame_at_20000_ms_is_shown_and_the_next_is_drawn_unseen)
{
    constexpr int size = 64;
    OPEN_TEST_GL(size, size);
    constexpr rgb8 grey{100, 100, 100};
    const rgb8 slots[10] = {black, black, black, white, white, black, black, black, grey, black};
    start_part(size, slots);
    still_camera(0.0f);
    headless::set_clock(5000);

    struct end_case {
        int elapsed;
        int result;
        bool shown;
    };
    const end_case cases[] = {{0, 0, true}, {19999, 0, true}, {20000, 0, true}, {20001, 1, false}};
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
        // in the middle, over a background as light as the last frame's fog.
        const auto p = test_gl::pixel(size / 2, size / 2);
        EXPECT_GE(p.g, 98);
        EXPECT_EQ(p.r, p.g);
    }
}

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
    constexpr int size = 256;
    OPEN_TEST_GL(size, size);
    // Glow red, wings green, outer flare blue (added at a tenth), masks white.
    const rgb8 slots[10] = {black, {255, 0, 0}, {0, 255, 0}, white, white,
                            {0, 0, 255}, black, black, black, black};
    start_part(size, slots);
    still_camera(c.roll);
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
    const auto at = finale_test::project(static_cast<double>(particles->emitter_x) + c.dx * unit,
                                         static_cast<double>(particles->emitter_y) + c.dy * unit,
                                         static_cast<double>(particles->emitter_z), size, size);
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
        roll_case{45, figure::flare, 0.85, 0.85, false}, roll_case{45, figure::flare, 1.25, 0, true},
        // The wings cover x -0.2 to 0.2, y -0.12 to 0.23 round the emitter at
        // every roll; (0, 0.27) would be inside them if they turned by 45.
        roll_case{0, figure::wing, 0.15, 0.2, true}, roll_case{0, figure::wing, -0.15, -0.1, true},
        roll_case{0, figure::wing, 0, 0.27, false}, roll_case{45, figure::wing, 0.15, 0.2, true},
        roll_case{45, figure::wing, -0.15, -0.1, true},
        roll_case{45, figure::wing, 0, 0.27, false}));

// The emitter runs 700 ms ahead of the part's clock on the path: at the
// part's first frame it stands where the path is at 700 ms.
TEST(finale, the_emitter_is_placed_700_ms_ahead_on_the_path)
{
    constexpr int size = 64;
    OPEN_TEST_GL(size, size);
    start_part(size, background_only);
    still_camera(0.0f);

    struct ahead_case {
        int elapsed;
        float z;    // the path at elapsed + 700
    };
    const ahead_case cases[] = {{0, -4.736f}, {300, -5.0f}, {800, -3.625f}, {1300, -2.0f}};
    for (const ahead_case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        framework->elapsed = c.elapsed;
        ASSERT_EQ(part7_draw(), 0);
        EXPECT_FLOAT_EQ(particles->emitter_x, 0.0f);
        EXPECT_FLOAT_EQ(particles->emitter_y, 0.0f);
        EXPECT_NEAR(particles->emitter_z, c.z, 0.001);
    }
}

// Two frames in the same millisecond: the camera, the scroll and the drift
// stand still, while the rings take their per-frame steps all the same.
TEST(finale, a_frame_time_of_zero_stills_the_camera_but_not_the_rings)
{
    constexpr int size = 64;
    OPEN_TEST_GL(size, size);
    start_part(size, background_only);
    cam_phase_pitch = 1.0f;
    cam_phase_yaw = 2.0f;
    cam_phase_roll = 3.0f;
    cam_roll_drift = 4.0f;
    tunnel_scroll = 0.5f;
    const float phases[ring_count] = {ring_phase[0], ring_phase[1], ring_phase[2], ring_phase[3]};

    framework->elapsed = 1000;
    framework->frame_time = 0;
    part7_update();
    EXPECT_FLOAT_EQ(cam_phase_pitch, 1.0f);
    EXPECT_FLOAT_EQ(cam_phase_yaw, 2.0f);
    EXPECT_FLOAT_EQ(cam_phase_roll, 3.0f);
    EXPECT_FLOAT_EQ(cam_roll_drift, 4.0f);
    EXPECT_FLOAT_EQ(tunnel_scroll, 0.5f);
    EXPECT_FLOAT_EQ(cam_pitch, std::cos(1.0f) * 9.0f);
    EXPECT_FLOAT_EQ(cam_yaw, std::sin(2.0f) * 10.0f);
    EXPECT_FLOAT_EQ(cam_roll_swing, std::cos(3.0f) * 21.0f);

    const float steps[ring_count] = {0.005f, 0.0025f, 0.0025f, 0.005f};
    for (int j = 0; j < ring_count; ++j) {
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(ring_phase[j], phases[j] + steps[j]);
        EXPECT_FLOAT_EQ(ring_radius[j], std::cos(ring_phase[j]) * 0.16666667f + 0.5f);
    }
    EXPECT_FLOAT_EQ(ring_radius[0], ring_radius[3]);
}

// Along a sector the grey goes with the depth, from the radius of its first
// edge at the open end to that of its second edge at the far end, while the
// wall's distance from the axis goes with the angle. Seen through the pixel
// at ndc radius rho and angle phi, the wall is where the ray meets the
// sector's chord.
TEST(finale, tunnel_grey_follows_the_depth_and_radius_the_angle)
{
    constexpr int size = 256;
    OPEN_TEST_GL(size, size);
    const rgb8 slots[10] = {white, black, black, white, white, black, black, black, black, black};
    start_part(size, slots);

    const float radii[ring_count] = {0.4f, 0.6f, 0.6f, 0.4f};
    for (int j = 0; j < ring_count; ++j)
        ring_radius[j] = radii[j];
    tunnel_scroll = 0.0f;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_tunnel();

    const double pi = std::acos(-1.0);
    const double f = 1.0 / std::tan(10.0 * pi / 180.0);
    struct grey_case {
        int sector;     // 0: 0.4 near to 0.6 far; 2: 0.6 near to 0.4 far
        double rho;
    };
    const grey_case cases[] = {{0, 0.9}, {0, 0.5}, {0, 0.35}, {2, 0.9}, {2, 0.5}, {2, 0.35}};
    for (const grey_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sector " << c.sector << ", rho " << c.rho);
        const double mid = (c.sector * 30 + 15) * pi / 180.0;
        const int px = static_cast<int>(size / 2 + c.rho * size / 2 * std::cos(mid));
        const int py = static_cast<int>(size / 2 - c.rho * size / 2 * std::sin(mid));
        // The ray through that pixel's centre.
        const double nx = (px + 0.5) / (size / 2) - 1.0;
        const double ny = 1.0 - (py + 0.5) / (size / 2);
        const double rho = std::hypot(nx, ny);
        const double phi = std::atan2(ny, nx);
        // Where it meets the chord from (r0 at a0) to (r1 at a1), s from the axis.
        const double a0 = c.sector * 30 * pi / 180.0;
        const double a1 = a0 + pi / 6.0;
        const double r0 = radii[c.sector % 4];
        const double r1 = radii[(c.sector + 1) % 4];
        const double p0x = r0 * std::cos(a0), p0y = r0 * std::sin(a0);
        const double ex = r1 * std::cos(a1) - p0x, ey = r1 * std::sin(a1) - p0y;
        const double dx = std::cos(phi), dy = std::sin(phi);
        const double s = (p0x * ey - p0y * ex) / (dx * ey - dy * ex);
        const double depth = s * f / rho;
        ASSERT_LT(depth, 10.0);
        const double grey = r0 + (r1 - r0) * depth / 10.0;
        const auto p = test_gl::pixel(px, py);
        EXPECT_NEAR(p.g, grey * 255, 3) << "at depth " << depth;
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.b, p.g);
    }
}
