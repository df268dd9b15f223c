// The opening's layers drawn with solid fixture pictures: what each pixel adds
// follows from the picture's colour, the vertex colour and its alpha.
#include "tests/parts/part1/opening_scene_fixture.h"

#include <cmath>

namespace {

const double cos87 = std::cos(87.0 * 3.14159265358979323846 / 180.0);
const double sin87 = std::sin(87.0 * 3.14159265358979323846 / 180.0);

// Where the ray of slope dy meets each plane, in the plane's own y (-1 to 1).
double sea_t(double dy)
{
    return dy / (cos87 - sin87 * dy);
}
double sky_t(double dy)
{
    return (dy - 0.1055) / (cos87 + sin87 * dy);
}

double sea_alpha(double fade, double t)
{
    const double near_alpha = fade * 0.33;
    const double far_alpha = fade * 0.15;
    return near_alpha + (far_alpha - near_alpha) * (t + 1.0) / 2.0;
}
double sky_alpha(double fade, double t)
{
    const double far_alpha = fade * 0.5;
    const double near_alpha = fade * 0.3;
    return far_alpha + (near_alpha - far_alpha) * (t + 1.0) / 2.0;
}

// The sea adds the ocean once and the foam twice; the sky adds cloud and mist.
constexpr fixture::colour ocean = {200, 0, 0};
constexpr fixture::colour foam = {0, 100, 0};
constexpr fixture::colour cloud = {0, 0, 150};
constexpr fixture::colour mist = {0, 0, 100};

void expect_near(const test_gl::rgb& got, double r, double g, double b, const char* where)
{
    EXPECT_NEAR(got.r, r, 2.0) << where;
    EXPECT_NEAR(got.g, g, 2.0) << where;
    EXPECT_NEAR(got.b, b, 2.0) << where;
}

} // namespace

class opening_layers : public opening_scene {
protected:
    void SetUp() override
    {
        opening_scene::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fill(0, ocean);
        fill(1, foam);
        fill(2, cloud);
        fill(3, mist);
    }
};

TEST_F(opening_layers, sea_and_sky_fade_in_between_4_and_16_seconds)
{
    struct fade_case {
        int e;
        double fade;
    };
    const fade_case cases[] = {{3999, 0.0}, {4000, 0.0}, {10000, 0.5}, {16000, 1.0}, {23000, 1.0}};
    const int bottom = height - 1;
    for (const fade_case& c : cases) {
        draw_at(c.e);
        const double a = sea_alpha(c.fade, sea_t(ray_slope(bottom)));
        expect_near(test_gl::pixel(3, bottom), 200 * a, 200 * a, 0, "sea, bottom row");
        const double s = sky_alpha(c.fade, sky_t(ray_slope(0)));
        expect_near(test_gl::pixel(3, 0), 0, 0, 250 * s, "sky, top row");
    }
}

TEST_F(opening_layers, horizon_lies_slightly_above_the_middle)
{
    draw_at(16000);
    // The sea's far edge, 1.9986 out and 0.0523 up, and the sky's near edge
    // just above it.
    const double sea_top = (1.0 - cos87 / (1.0 + sin87) / tan_half_fov()) / 2.0 * height;
    const double sky_bottom = (1.0 - (0.1055 - cos87) / (1.0 - sin87) / tan_half_fov()) / 2.0 * height;
    ASSERT_LT(sky_bottom, sea_top);
    ASSERT_LT(sea_top, height / 2.0);
    for (int x : {3, width / 2, width - 4}) {
        for (int y = 0; y < height; ++y) {
            const test_gl::rgb p = test_gl::pixel(x, y);
            if (y + 0.5 < sky_bottom - 0.5) {
                EXPECT_GT(p.b, 0) << "sky at row " << y;
                EXPECT_EQ(p.r, 0) << "no sea above the horizon, row " << y;
            } else if (y + 0.5 > sea_top + 0.5) {
                EXPECT_GT(p.r, 0) << "sea at row " << y;
                EXPECT_EQ(p.b, 0) << "no sky below the horizon, row " << y;
            }
        }
    }
}

TEST_F(opening_layers, missing_pictures_draw_in_the_vertex_colour)
{
    for (int slot = 0; slot < 35; ++slot)
        framework->textures[slot] = 0;

    // Phrase 1 half way in: a grey square of level 0.5 around the centre.
    draw_at(1500);
    const test_gl::rgb centre = test_gl::pixel(width / 2, row_of(0.2, -4.5));
    expect_near(centre, 127.5, 127.5, 127.5, "phrase 1");
    expect_near(test_gl::pixel(1, height - 1), 0, 0, 0, "no sea yet");

    // The sea at half brightness: three white quads scaled by their alphas.
    draw_at(10000);
    const double a = sea_alpha(0.5, sea_t(ray_slope(height - 1)));
    const double sea = 3 * 255 * a;
    expect_near(test_gl::pixel(1, height - 1), sea, sea, sea, "white sea");
}
