// The pyramid scene's light: the sun painted on the sky wall casts the
// pyramid's shadow on the ground picture, away from it and as long as its
// height says; the stone, drawn without lighting, carries its light baked.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace asset_test;

namespace {

picture load(const std::string& name)
{
    picture p;
    std::string error;
    EXPECT_TRUE(read_png(run_dir() + "/" + name, p, error)) << name << ": " << error;
    return p;
}

// The sun on the sky wall: the middle of its white disc. s runs once
// around the wall (its point at s is at x = 16 sin(2 pi s), z = 16 cos(2 pi s));
// the file's first row is the wall's foot and its height (16) is its radius,
// so t is the tangent of the sun's elevation seen from the middle.
struct wall_sun {
    double s, t;
};

wall_sun find_sun(const picture& sky)
{
    double sx = 0.0, sy = 0.0, n = 0.0;
    for (int y = 0; y < sky.height; ++y)
        for (int x = 0; x < sky.width; ++x)
            if (*std::min_element(sky.at(x, y), sky.at(x, y) + 3) >= 252) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    EXPECT_GT(n, 20.0) << "no sun disc on the sky wall";
    return {sx / n / sky.width, sy / n / sky.height};
}

// Mean brightness of the ground picture round the world point (x, z): the
// picture covers -64 to 64 units both ways, x along its rows, z down them.
double ground_at(const picture& g, double x, double z)
{
    const double px = (x + 64.0) / 128.0 * g.width, pz = (z + 64.0) / 128.0 * g.height;
    const int r = int(0.35 * g.width / 128.0);
    return g.mean(int(px) - r, int(pz) - r, 2 * r + 1, 2 * r + 1);
}

TEST(pyramid_light, the_shadow_falls_away_from_the_sun_on_the_sky_wall)
{
    const wall_sun sun = find_sun(load("mapciel.png"));
    const picture ground = load("mapsol.png");
    const double a = 2.0 * M_PI * sun.s;
    const double to_sun_x = std::sin(a), to_sun_z = std::cos(a);
    const double length = 3.0 / sun.t;  // the apex's shadow from the middle

    // Points a distance `along` away from the sun (negative: towards it) and
    // `aside` across that line.
    struct spot {
        const char* what;
        double along, aside;
        bool shaded;
    };
    const spot spots[] = {
        {"behind the pyramid", 3.0, 0.0, true},
        {"halfway down the shadow", 0.5 * length, 0.0, true},
        {"near the shadow's tip", 0.7 * length, 0.0, true},
        {"past the tip", 1.3 * length, 0.0, false},
        {"on the sun's side", -3.5, 0.0, false},
        {"to one side", 0.0, 3.5, false},
        {"to the other side", 0.0, -3.5, false},
        {"beside the shadow", 3.5, 3.2, false},
        {"beside it on the other side", 3.5, -3.2, false},
    };
    double lit = 0.0;
    int lit_spots = 0;
    for (const spot& p : spots)
        if (!p.shaded) {
            lit += ground_at(ground, -to_sun_x * p.along - to_sun_z * p.aside, -to_sun_z * p.along + to_sun_x * p.aside);
            ++lit_spots;
        }
    lit /= lit_spots;
    for (const spot& p : spots) {
        const double b = ground_at(ground, -to_sun_x * p.along - to_sun_z * p.aside, -to_sun_z * p.along + to_sun_x * p.aside);
        if (p.shaded)
            EXPECT_LT(b, 0.65 * lit) << p.what;
        else
            EXPECT_GT(b, 0.8 * lit) << p.what;
    }
}

TEST(pyramid_light, every_course_is_lit_at_its_top_and_falls_off_down_its_face)
{
    // Eight courses; the apex is at the top of the picture (t = 0).
    const picture stone = load("mappyra.png");
    const int course = stone.height / 8;
    for (int k = 0; k < 8; ++k) {
        const double upper = stone.mean(0, k * course + course / 6, stone.width, course / 5);
        const double lower = stone.mean(0, k * course + course * 3 / 5, stone.width, course / 5);
        EXPECT_GT(upper, lower * 1.12) << "course " << k;
    }
}

} // namespace
