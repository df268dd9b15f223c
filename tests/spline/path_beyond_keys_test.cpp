// From 6000 ms on, a segment would need control rows past the last key; the
// last key stands in for them. Run under AddressSanitizer, a read past the
// table would stop these tests.
#include "resources/spline_path.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

float z_at(int time)
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    path_position(time, x, y, z);
    return z;
}

struct stand_in_case {
    int time;
    float p0, p1, p2, p3;  // the control values of the segment
    int index;
};

// Segment 6 runs on rows 6, 7, 8, 8 and segment 7 on rows 7, 8, 8, 8.
const stand_in_case stand_in_cases[] = {
    {6000, -1.0f, 0.0f, -5.0f, -5.0f, 0},
    {6500, -1.0f, 0.0f, -5.0f, -5.0f, 500},
    {6999, -1.0f, 0.0f, -5.0f, -5.0f, 999},
    {7000, 0.0f, -5.0f, -5.0f, -5.0f, 0},
    {20700, 0.0f, -5.0f, -5.0f, -5.0f, 318},
    {28500, 0.0f, -5.0f, -5.0f, -5.0f, 500},
    {49999, 0.0f, -5.0f, -5.0f, -5.0f, 999},
};

} // namespace

TEST(path_beyond_keys, last_key_stands_in_for_the_missing_rows)
{
    build_spline_basis();
    for (const auto& c : stand_in_cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(z_at(c.time), spline_eval(c.p0, c.p1, c.p2, c.p3, c.index));
    }
    EXPECT_FLOAT_EQ(z_at(6500), -2.4375f);
    EXPECT_FLOAT_EQ(z_at(28500), -5.3125f);
}

TEST(path_beyond_keys, no_jump_where_the_stand_ins_begin)
{
    build_spline_basis();
    // One millisecond of the table's fastest segments moves the path a few
    // thousandths; the joins at 6000 and 7000 ms move it no more.
    for (int key_time : {6000, 7000}) {
        SCOPED_TRACE(key_time);
        EXPECT_NEAR(z_at(key_time - 1), z_at(key_time), 0.005f);
    }
}

TEST(path_beyond_keys, stays_in_front_of_the_viewer_near_the_keys)
{
    build_spline_basis();
    // Every millisecond from 6000 to the last key: on the axis, between the
    // eye and a little past the farthest key.
    for (int time = 6000; time < 50000; ++time) {
        float x = 1.0f, y = 1.0f, z = 1.0f;
        path_position(time, x, y, z);
        ASSERT_EQ(x, 0.0f) << time;
        ASSERT_EQ(y, 0.0f) << time;
        ASSERT_TRUE(std::isfinite(z)) << time;
        ASSERT_LE(z, 0.0f) << time;
        ASSERT_GE(z, -5.4f) << time;
    }
}

TEST(path_beyond_keys, moves_smoothly_millisecond_by_millisecond)
{
    build_spline_basis();
    float previous = z_at(0);
    for (int time = 1; time < 50000; ++time) {
        const float z = z_at(time);
        ASSERT_LT(std::fabs(z - previous), 0.01f) << time;
        previous = z;
    }
}

TEST(path_beyond_keys, past_the_last_key_leaves_the_outputs_alone)
{
    build_spline_basis();
    for (int time : {50000, 50001, 1000000, INT_MAX}) {
        SCOPED_TRACE(time);
        float x = 7.0f, y = 8.0f, z = 9.0f;
        path_position(time, x, y, z);
        EXPECT_EQ(x, 7.0f);
        EXPECT_EQ(y, 8.0f);
        EXPECT_EQ(z, 9.0f);
    }
}
