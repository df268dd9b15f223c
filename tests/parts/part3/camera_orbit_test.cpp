// The pyramid scene's camera arithmetic: the orbit step, its bounce and the eye.
#include "parts/part3/camera_orbit.h"

#include <gtest/gtest.h>

#include <cmath>

// The offset lies inside the bounds, so the negative speed must keep its sign as well.
TEST(camera_orbit, no_time_leaves_the_camera_where_it_was)
{
    camera_orbit orbit = {2.5f, 7.25f, -0.2f};
    orbit_step(orbit, 0);
    EXPECT_EQ(orbit.orbit_angle, 2.5f);
    EXPECT_EQ(orbit.orbit_offset, 7.25f);
    EXPECT_EQ(orbit.orbit_speed, -0.2f);
}

TEST(camera_orbit, turns_half_a_radian_and_slides_a_fifth_of_a_unit_per_second)
{
    camera_orbit one_step = orbit_start;
    orbit_step(one_step, 1000);
    EXPECT_FLOAT_EQ(one_step.orbit_angle, 0.5f);
    EXPECT_FLOAT_EQ(one_step.orbit_offset, 1.3f);

    camera_orbit steady = orbit_start;
    // 600 steps of 16 ms make 9.6 seconds. The offset ends near 3.02, well short of the bound at
    // 8, so the speed never turns; the tolerance absorbs the rounding summed over the steps.
    for (int frame = 0; frame < 600; ++frame)
        orbit_step(steady, 16);
    EXPECT_NEAR(steady.orbit_angle, 0.5f * 9.6f, 1e-3f);
    EXPECT_NEAR(steady.orbit_offset, 1.1f + 0.2f * 9.6f, 1e-3f);
    EXPECT_EQ(steady.orbit_speed, 0.2f);
}

TEST(camera_orbit, bounces_after_the_step_without_clamping)
{
    struct bounce_case {
        float offset;
        float speed;
        int frame_time;
        float speed_after;
        const char* what;
    };
    // In the first case 7.99 + 100 * 0.2 * 0.001 = 8.01, which is past 8, so the speed turns but
    // the offset stays at 8.01. In the last, 8.01 - 0.002 = 8.008 is still past 8, so a speed that
    // already pointed inwards is turned outwards: the sign is flipped, not set towards the inside.
    const bounce_case cases[] = {
        {7.99f, 0.2f, 100, -0.2f, "passes 8 and turns, left beyond it"},
        {1.101f, -0.2f, 100, 0.2f, "passes 1.1 and turns"},
        {8.0f, 0.2f, 0, 0.2f, "exactly 8 does not turn"},
        {1.1f, -0.2f, 0, -0.2f, "exactly 1.1 does not turn"},
        {5.0f, 0.2f, 100, 0.2f, "inside the bounds"},
        // A shorter step back does not bring it inside, so it turns again.
        {8.01f, -0.2f, 10, 0.2f, "still beyond 8 after a short step back"},
    };
    for (const bounce_case& c : cases) {
        camera_orbit orbit = {0.0f, c.offset, c.speed};
        orbit_step(orbit, c.frame_time);
        // Computed in float like the offset itself, since the comparison below is exact.
        const float moved = c.offset + static_cast<float>(c.frame_time) * c.speed * 0.001f;
        EXPECT_EQ(orbit.orbit_offset, moved) << c.what;
        EXPECT_EQ(orbit.orbit_speed, c.speed_after) << c.what;
    }
}

TEST(camera_orbit, eye_looks_down_at_45_degrees_and_never_below_1)
{
    const eye_point start = orbit_eye(orbit_start);
    EXPECT_DOUBLE_EQ(start.x, 0.0);
    // The offset 1.1 is a float, so widened to double it is only close to 1.1, hence the
    // tolerance.
    EXPECT_NEAR(start.z, 4.0 + 1.1, 1e-6);
    // The height equals the horizontal distance from the vertical axis, which is what makes the
    // view 45 degrees down.
    EXPECT_DOUBLE_EQ(start.y, std::sqrt(start.x * start.x + start.z * start.z));

    const camera_orbit turned = {1.0f, 3.0f, 0.2f};
    const eye_point eye = orbit_eye(turned);
    EXPECT_DOUBLE_EQ(eye.x, 4.0 * std::sin(1.0));
    EXPECT_DOUBLE_EQ(eye.z, 4.0 * std::cos(1.0) + 3.0);
    EXPECT_DOUBLE_EQ(eye.y, std::hypot(eye.x, eye.z));

    // Half way round with the circle's centre near 4 the eye passes close to
    // the axis; it then stays at height 1.
    const float half_turn = 3.14159265f;
    // At half a turn x is almost 0 and z is offset - 4, so these offsets give distances of 0, 0.5,
    // 0.8 and 0.99. All are below 1, where the minimum height takes over.
    for (float offset : {4.0f, 4.5f, 3.2f, 4.99f}) {
        const eye_point near_axis = orbit_eye({half_turn, offset, 0.2f});
        EXPECT_LE(std::hypot(near_axis.x, near_axis.z), 1.0) << offset;
        EXPECT_EQ(near_axis.y, 1.0) << offset;
    }
    // Here the distance is 5.5 - 4 = 1.5, above the minimum, so the height follows the distance
    // again.
    const eye_point outside = orbit_eye({half_turn, 5.5f, 0.2f});
    EXPECT_NEAR(outside.y, 1.5, 1e-6);
}
