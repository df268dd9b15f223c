// Whole frames of the pyramid scene: what the orbiting camera sees, how it
// moves from frame to frame, and the frame on which the part ends.
#include "framework/korvane.h"
#include "parts/part3/pyramid_scene.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"
#include "tests/parts/part3/pyramid_scene_fixture.h"
#include "tests/support/gl_test_context.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using fixture::bottom_left;
using fixture::bottom_right;
using fixture::top_left;
using fixture::top_right;
using pyramid_fixture::close_to;
using pyramid_fixture::describe;
using pyramid_fixture::ground_file;
using pyramid_fixture::over;
using pyramid_fixture::point;
using pyramid_fixture::pyramid_file;
using pyramid_fixture::quadrant_colour;
using pyramid_fixture::sky_file;
using pyramid_fixture::white;

TEST_F(pyramid_scene, a_frame_shows_each_object_in_its_own_picture)
{
    // The circle's centre 6 along +z, the eye on it at angle 0: at (0, 10, 10).
    orbit = {0.0f, 6.0f, 0.2f};
    draw_at(0, 0, 16);

    struct sample {
        point p;
        fixture::colour want;
        const char* what;
    };
    const sample samples[] = {
        // The front face (+z), its picture doubled: near its base the left
        // and right halves alternate, higher up the top half shows. (s, t) =
        // (1.25, 1.75), (0.75, 1.75) and (1.25, 1.25).
        {{-0.5, 0.375, 1.75}, quadrant_colour(pyramid_file, bottom_left), "front face, left"},
        {{0.5, 0.375, 1.75}, quadrant_colour(pyramid_file, bottom_right), "front face, right"},
        {{-0.5, 1.125, 1.25}, quadrant_colour(pyramid_file, top_left), "front face, higher"},
        // The ground: its picture's top at -z, its left at -x.
        {{-8, 0, -6}, quadrant_colour(ground_file, top_left), "ground, far left"},
        {{8, 0, -6}, quadrant_colour(ground_file, top_right), "ground, far right"},
        {{-4, 0, 4}, quadrant_colour(ground_file, bottom_left), "ground, near left"},
        {{4, 0, 4}, quadrant_colour(ground_file, bottom_right), "ground, near right"},
        // The far wall at its vertices 8 and 12 (s = 0.4 and 0.6), 4 up.
        {{9.4046, 4, -12.9443}, quadrant_colour(sky_file, top_left), "sky wall, right"},
        {{-9.4046, 4, -12.9443}, quadrant_colour(sky_file, top_right), "sky wall, left"},
        // The lower band at vertex 8, 1 up: the eye's ray through it meets the
        // ground beyond the wall at about (10.4, 0, -15.5).
        {{9.4046, 1, -12.9443},
         over(quadrant_colour(sky_file, top_left), 0.9, quadrant_colour(ground_file, top_right)),
         "lower band over the ground beyond"},
    };
    for (const sample& s : samples)
        expect_seen(s.p, s.want, s.what);
}

TEST_F(pyramid_scene, camera_turns_and_slides_by_the_time_each_frame_measured)
{
    // The camera moves by the frame time that the frame before measured: it
    // turns from +z towards +x at half a radian a second while the centre of
    // its circle slides from 1.1 towards +z at 0.2 units a second.
    struct frame {
        int clock_at_end;   // ms since the restart, as end_frame reads it
        int moved_by;       // ms the camera has moved by when the frame is drawn
        bool same_picture;  // as the frame before
    };
    const frame frames[] = {
        {0, 20, false},   // the opening's last frame took 20 ms
        {400, 20, true},  // the frame before measured no time
        {400, 420, false},
        {1400, 420, true},
        {1400, 1420, false},
    };
    const DWORD start = 50000;
    headless::set_clock(start);
    framework->reset_timer();
    framework->frame_time = 20;
    std::vector<std::uint8_t> before;
    for (const frame& f : frames) {
        headless::set_clock(start + static_cast<DWORD>(f.clock_at_end));
        part3_draw();
        const std::string when = "after " + std::to_string(f.moved_by) + " ms";

        const double angle = 0.0005 * f.moved_by;
        const double offset = 1.1 + 0.0002 * f.moved_by;
        const double ex = 4 * std::sin(angle);
        const double ez = 4 * std::cos(angle) + offset;
        const double want[] = {ex, std::hypot(ex, ez), ez};
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        // The eye is the point that the view matrix takes to the origin.
        for (int axis = 0; axis < 3; ++axis) {
            const double eye =
                -(m[axis * 4] * m[12] + m[axis * 4 + 1] * m[13] + m[axis * 4 + 2] * m[14]);
            EXPECT_NEAR(eye, want[axis], 1e-4) << "eye axis " << axis << " " << when;
        }
        // It looks at the origin, upright.
        EXPECT_NEAR(m[12], 0.0, 1e-5) << when;
        EXPECT_NEAR(m[13], 0.0, 1e-5) << when;
        EXPECT_NEAR(m[4], 0.0, 1e-6) << "the frame's x axis is level " << when;
        EXPECT_GT(m[5], 0.0) << "up is up " << when;

        const std::vector<std::uint8_t> now = test_gl::frame();
        if (!before.empty()) {
            EXPECT_EQ(now == before, f.same_picture) << when;
        }
        before = now;
    }
}

TEST_F(pyramid_scene, every_frame_starts_from_a_cleared_screen)
{
    // An eye 2 above the ground beside the pyramid: in the top corners of the
    // frame its rays pass the wall's lower band level and meet nothing beyond,
    // so the clear colour shows there through the band.
    orbit = {2.84f, 5.5f, 0.2f};
    draw_at(0, 0, 16);
    const std::vector<std::uint8_t> clean = test_gl::frame();
    // Black, and the nearest depth everywhere: what the frame does not clear shows.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(0.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClearDepth(1.0);
    draw_at(0, 0, 16);
    EXPECT_TRUE(clean == test_gl::frame());

    for (int x : {0, width - 1}) {
        const fixture::colour got = pixel(x, 0);
        bool band_over_white = false;
        for (int q = 0; q < 4; ++q)
            band_over_white = band_over_white ||
                              close_to(got, over(quadrant_colour(sky_file, q), 0.9, white), 2);
        EXPECT_TRUE(band_over_white) << "top corner at x = " << x << ": " << describe(got);
    }
}

TEST_F(pyramid_scene, ends_on_the_first_frame_whose_end_passes_24_seconds)
{
    struct end_case {
        int starts_at;
        int ends_at;
        int result;
    };
    const end_case cases[] = {
        {23990, 24000, 0},
        {23990, 24001, 1},
        {23000, 24010, 1},   // the time just measured decides
        {12000, 12016, 0},
    };
    for (const end_case& c : cases)
        EXPECT_EQ(draw_at(c.starts_at, c.ends_at - c.starts_at, c.ends_at), c.result)
            << c.starts_at << " to " << c.ends_at;
}
