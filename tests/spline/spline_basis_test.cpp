// The table of Hermite weights and the evaluation of one segment.
#include "resources/spline_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct basis_case {
    int index;
    float w0, w1, w2, w3;
};

// t = 0, 0.25 and 0.5 come out exact in single precision, so these are exact.
const basis_case basis_cases[] = {
    {0, 1.0f, 0.0f, 0.0f, 0.0f},
    {250, 0.84375f, 0.15625f, 0.140625f, -0.046875f},
    {500, 0.5f, 0.5f, 0.125f, -0.125f},
};

} // namespace

TEST(spline_basis, entries_hold_the_hermite_weights)
{
    build_spline_basis();
    ASSERT_NE(spline_basis, nullptr);
    for (const auto& c : basis_cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(spline_basis[c.index][0], c.w0);
        EXPECT_EQ(spline_basis[c.index][1], c.w1);
        EXPECT_EQ(spline_basis[c.index][2], c.w2);
        EXPECT_EQ(spline_basis[c.index][3], c.w3);
    }
}

TEST(spline_basis, last_entry_stops_short_of_the_segment_end)
{
    build_spline_basis();
    // t = 0.999: the end point's weight is just below 1.
    EXPECT_GT(spline_basis[999][1], 0.999f);
    EXPECT_LT(spline_basis[999][1], 1.0f);
}

TEST(spline_basis, building_twice_keeps_one_block_with_the_same_contents)
{
    build_spline_basis();
    float (*first)[4] = spline_basis;
    std::vector<float> before(&first[0][0], &first[0][0] + spline_steps * 4);
    first[123][2] = 42.0f;  // the second build rewrites every entry
    build_spline_basis();
    EXPECT_EQ(spline_basis, first);
    EXPECT_EQ(std::memcmp(before.data(), spline_basis, before.size() * sizeof(float)), 0);
}

TEST(spline_eval, index_0_gives_the_start_point_exactly)
{
    build_spline_basis();
    const float starts[] = {-3.0f, 0.1f, 123.456f, -1e-7f};
    for (float p1 : starts)
        EXPECT_EQ(spline_eval(17.0f, p1, -9.5f, 4.25f, 0), p1);
}

TEST(spline_eval, tangents_are_half_the_neighbours_difference)
{
    build_spline_basis();
    // At the middle: 0.5 p1 + 0.5 p2 + 0.125 (p2 - p0) / 2 - 0.125 (p3 - p1) / 2.
    EXPECT_FLOAT_EQ(spline_eval(0.0f, 1.0f, 3.0f, 8.0f, 500), 2.0f + 0.1875f - 0.4375f);
}
