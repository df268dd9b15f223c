// The tunnel on screen: thirteen sectors of slot 0's picture, once across each
// and four times along the tube, grey by depth, streaming towards the eye,
// seen through the swaying camera and the exponential fog.
#include "framework/korvane.h"
#include "parts/part7/part7_scene.h"
#include "parts/parts.h"
#include "tests/parts/part7/eye_space.h"
#include "tests/parts/part7/finale_fixture.h"
#include "tests/parts/part7/tunnel_wall.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace finale_test;

namespace {

const double half_pi = std::acos(-1.0) / 2.0;

// Ready to draw the tunnel alone: straight down the tube, no fog, a black screen.
void bare_tunnel()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_FOG);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void expect_wall(const tunnel_look& look, int size, int tolerance)
{
    const wall_check seen = check_wall(look, size, size, tolerance);
    EXPECT_GT(seen.checked, size * size / 4) << "too little wall to look at";
    EXPECT_EQ(seen.differing, 0) << "of " << seen.checked << " wall pixels";
    for (const auto& line : seen.first_differing)
        ADD_FAILURE() << line;
}

} // namespace

TEST(tunnel, is_thirteen_sectors_the_last_over_the_first)
{
    constexpr int size = 128;
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    show_colour(0, {60, 60, 60});

    // Added up, each sector's coverage shows: one layer of grey or two.
    for (float& r : ring_radius)
        r = 0.5f;
    tunnel_scroll = 0.0f;
    bare_tunnel();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    draw_tunnel();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);

    const double pi = std::acos(-1.0);
    for (int sector = 0; sector < 12; ++sector) {
        SCOPED_TRACE(sector);
        // Through the middle of the sector, outside the far opening.
        const double angle = (sector * 30 + 15) * pi / 180.0;
        const int x = static_cast<int>(size / 2 + 0.6 * size / 2 * std::cos(angle));
        const int y = static_cast<int>(size / 2 - 0.6 * size / 2 * std::sin(angle));
        const int layers = sector == 0 ? 2 : 1;
        EXPECT_NEAR(test_gl::pixel(x, y).g, layers * 30, 2);
    }
    // Straight ahead is the open far end.
    EXPECT_EQ(test_gl::pixel(size / 2, size / 2).g, 0);
}

// Rings of two radii: each sector's wall runs from the radius of its first
// edge to that of its second, and its grey from its first edge's radius at the
// open end to its second's at the far end.
TEST(tunnel, wall_shows_its_picture_once_across_and_four_times_along)
{
    constexpr int size = 128;
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    show_file(0);

    const float radii[ring_count] = {0.4f, 0.6f, 0.6f, 0.4f};
    for (int j = 0; j < ring_count; ++j)
        ring_radius[j] = radii[j];
    tunnel_scroll = 0.3f;
    bare_tunnel();
    draw_tunnel();

    const tunnel_look look{identity(), {0.4, 0.6, 0.6, 0.4}, 0.3, false, 0.0};
    expect_wall(look, size, 2);
}

namespace {

struct tunnel_frames {
    const char* name;
    sway start;
    int elapsed;    // of the first frame; the second comes 200 ms later
};

std::ostream& operator<<(std::ostream& out, const tunnel_frames& c)
{
    return out << c.name;
}

class tunnel_in_frames : public ::testing::TestWithParam<tunnel_frames> {};

} // namespace

// Two frames of the part 200 ms apart: the picture streams towards the eye by
// 0.00126 texture units a millisecond, the camera sways on, and the wall fades
// into the fog of this frame's level as exp(-0.55 depth).
TEST_P(tunnel_in_frames, stream_sway_and_fade_into_the_fog)
{
    const tunnel_frames c = GetParam();
    constexpr int size = 128;
    OPEN_TEST_GL(size, size);
    start_part(size, size);
    show_file(0);
    tunnel_scroll = 0.1f;
    set_sway(c.start);

    struct frame {
        int frame_time;
        int elapsed;
        sway at;
        double scroll;
    };
    const frame frames[] = {{0, c.elapsed, c.start, 0.1},
                            {200, c.elapsed + 200, advanced(c.start, 200), 0.1 + 200 * 0.00126}};
    for (const frame& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame at " << f.elapsed << " ms");
        framework->elapsed = f.elapsed;
        framework->frame_time = f.frame_time;
        ASSERT_EQ(part7_draw(), 0);
        const tunnel_look look{camera_view(camera_of(f.at)),
                               {ring_radius[0], ring_radius[1], ring_radius[2], ring_radius[3]},
                               f.scroll, true, (f.elapsed % 10000) * 0.0001};
        expect_wall(look, size, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    cameras, tunnel_in_frames,
    ::testing::Values(
        // Looking straight down the tube into a nearly white fog.
        tunnel_frames{"straight_ahead", {half_pi, 0.0, half_pi, 0.0}, 9000},
        // Pitched down, turned left and rolled, in a darker fog.
        tunnel_frames{"swaying", {2.0, 0.6, 1.0, 12.0}, 4000},
        // At the sway's full pitch (9) and yaw (10), where the order of the
        // two turns shows most.
        tunnel_frames{"fully_pitched_and_turned", {0.0, half_pi, half_pi, 0.0}, 4000}),
    [](const ::testing::TestParamInfo<tunnel_frames>& param) { return param.param.name; });
