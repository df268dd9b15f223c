// The pyramid scene drawn from fixture pictures: which picture shows where,
// the texture scaling on the pyramid, the sky wall's two bands, and the frame
// on which the part ends.
#include "tests/parts/part3/pyramid_scene_fixture.h"

#include <cmath>

using pyramid_fixture::colour;

namespace {

void expect_colour(const test_gl::rgb& got, colour want, const std::string& where, int slack = 1)
{
    EXPECT_NEAR(got.r, want.r, slack) << where;
    EXPECT_NEAR(got.g, want.g, slack) << where;
    EXPECT_NEAR(got.b, want.b, slack) << where;
}

colour mix(colour front, double alpha, colour behind)
{
    return {static_cast<int>(std::lround(front.r * alpha + behind.r * (1 - alpha))),
            static_cast<int>(std::lround(front.g * alpha + behind.g * (1 - alpha))),
            static_cast<int>(std::lround(front.b * alpha + behind.b * (1 - alpha)))};
}

} // namespace

TEST_F(pyramid_scene, pyramid_sits_in_the_middle_on_its_ground)
{
    draw_at(0, 0, 16);
    // The camera looks at the centre of the base: the pyramid is in front of it.
    const window_point centre = project(0, 0, 0);
    EXPECT_NEAR(centre.x, width / 2, 1);
    EXPECT_NEAR(centre.y, height / 2, 1);
    // Where the pyramid's halves meet: both have green 30, the ground and sky more.
    EXPECT_EQ(test_gl::pixel(width / 2, height / 2).g, 30) << "pyramid at the centre";

    // The ground shows its picture once across: its left half at x = -6, its
    // right half at x = 6.
    const window_point left = project(-6, 0, 0);
    const window_point right = project(6, 0, 0);
    ASSERT_TRUE(left.inside && right.inside);
    expect_colour(test_gl::pixel(left.x, left.y), pyramid_fixture::ground_left, "ground left");
    expect_colour(test_gl::pixel(right.x, right.y), pyramid_fixture::ground_right, "ground right");
}

TEST_F(pyramid_scene, pyramid_picture_repeats_twice_across_each_face)
{
    draw_at(0, 0, 16);
    // Points 0.3 up the front face, where s (scaled by 2) is 0.25, 0.75, 1.25
    // and 1.75: the halves alternate four times along the base, not twice.
    const double xs[] = {1.5, 0.5, -0.5, -1.5};
    const colour want[] = {pyramid_fixture::left_half, pyramid_fixture::right_half,
                           pyramid_fixture::left_half, pyramid_fixture::right_half};
    for (int i = 0; i < 4; ++i) {
        const window_point p = project(xs[i], 0.3, 1.8);
        ASSERT_TRUE(p.inside);
        expect_colour(test_gl::pixel(p.x, p.y), want[i], "front face at x = " + std::to_string(xs[i]));
    }
    GLfloat texture_matrix[16];
    glGetFloatv(GL_TEXTURE_MATRIX, texture_matrix);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(texture_matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << "texture matrix left as identity";
}

TEST_F(pyramid_scene, sky_wall_is_opaque_above_the_seam_and_nine_tenths_below)
{
    draw_at(0, 0, 16);
    // Half way along the wall's segment from its 8th to its 9th vertex, ahead
    // and to the right.
    const double a8 = 8 * 0.314159;
    const double a9 = 9 * 0.314159;
    const double wx = 8 * (std::sin(a8) + std::sin(a9));
    const double wz = 8 * (std::cos(a8) + std::cos(a9));

    const window_point upper = project(wx, 3.5, wz);
    ASSERT_TRUE(upper.inside);
    expect_colour(test_gl::pixel(upper.x, upper.y), pyramid_fixture::sky, "upper band");

    // Below the seam the ground beyond the wall shows through by a tenth.
    const eye_point eye = orbit_eye(orbit);
    const double lift = 1.2;
    const double reach = eye.y / (eye.y - lift);
    const double ground_x = eye.x + (wx - eye.x) * reach;
    const colour behind = ground_x < 0 ? pyramid_fixture::ground_left : pyramid_fixture::ground_right;
    // A texel (8 units) away from the middle, where the halves blend.
    ASSERT_GT(std::fabs(ground_x), 8.0);
    const window_point lower = project(wx, lift, wz);
    ASSERT_TRUE(lower.inside);
    expect_colour(test_gl::pixel(lower.x, lower.y), mix(pyramid_fixture::sky, 0.9, behind),
                  "lower band", 2);
}

TEST_F(pyramid_scene, no_frame_time_draws_the_same_frame_twice)
{
    draw_at(5000, 40, 5040);
    const camera_orbit before = orbit;
    draw_at(5040, 0, 5040);
    const std::vector<std::uint8_t> first = test_gl::frame();
    EXPECT_EQ(orbit.orbit_angle, before.orbit_angle);
    EXPECT_EQ(orbit.orbit_offset, before.orbit_offset);
    draw_at(5040, 0, 5040);
    EXPECT_TRUE(first == test_gl::frame());

    draw_at(5040, 500, 5540);
    EXPECT_FALSE(first == test_gl::frame()) << "the camera moves with time";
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
