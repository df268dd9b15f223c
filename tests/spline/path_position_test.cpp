// Positions on the path between the first and the last key that has all four
// control rows.
#include "resources/spline_path.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct position_case {
    int time;        // ms
    float z;
    float tolerance;
};

const position_case position_cases[] = {
    {0, -3.0f, 1e-6f},
    {500, -4.25f, 1e-6f},
    {700, -4.736f, 5e-4f},
    {999, -5.0005f, 5e-5f},  // a little past key 2, the segment's end: it overshoots
    {1000, -5.0f, 1e-6f},
    {1500, -3.625f, 1e-6f},
    {2000, -2.0f, 1e-6f},
    {2500, -1.75f, 1e-6f},
    {3000, -2.0f, 1e-6f},
    {4000, -3.0f, 1e-6f},
    {5000, -1.0f, 1e-6f},
    {5500, -0.0625f, 1e-6f},
};

} // namespace

TEST(path_position, follows_the_keys)
{
    build_spline_basis();
    for (const auto& c : position_cases) {
        SCOPED_TRACE(c.time);
        float x = 9.0f, y = 9.0f, z = 9.0f;
        path_position(c.time, x, y, z);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, 0.0f);
        EXPECT_NEAR(z, c.z, c.tolerance);
    }
}

TEST(path_position, a_key_time_starts_the_next_segment_at_its_start_point)
{
    build_spline_basis();
    // At key k's time the path stands on key k + 1.
    for (int k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        float x, y, z;
        path_position(path_keys[k].time, x, y, z);
        EXPECT_EQ(z, path_keys[k + 1].z);
    }
}

TEST(path_position, negative_times_wait_at_the_first_segments_start)
{
    build_spline_basis();
    const int times[] = {-1, -999, -1000, -5000000, INT_MIN};
    for (int time : times) {
        SCOPED_TRACE(time);
        float x = 9.0f, y = 9.0f, z = 9.0f;
        path_position(time, x, y, z);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, 0.0f);
        EXPECT_EQ(z, -3.0f);
    }
}
