// The forest scene's own sea: its BMP water and foam are the opening's, the
// right way up, with the moon's glints added: sparse, and thick in a column
// of the water that the scene's water offset keeps under the moon.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace asset_test;

namespace {

struct sea_pair {
    picture png, bmp;  // the opening's copy and the forest scene's
};

sea_pair load(const std::string& name)
{
    sea_pair s;
    std::string error;
    EXPECT_TRUE(read_png(run_dir() + "/" + name + ".png", s.png, error)) << error;
    EXPECT_TRUE(read_bmp(run_dir() + "/" + name + ".bmp", s.bmp, error)) << error;
    return s;
}

double luma(const std::uint8_t* p) { return (p[0] + p[1] + p[2]) / 3.0; }

// Pearson correlation of the two pictures' brightness, the BMP's stored row
// y against the PNG's row y (upright) or its mirror.
double correlation(const sea_pair& s, bool upright)
{
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0, n = 0;
    for (int y = 0; y < s.png.height; ++y)
        for (int x = 0; x < s.png.width; ++x) {
            const double a = luma(s.png.at(x, y)), b = luma(s.bmp.at(x, upright ? s.bmp.height - 1 - y : y));
            sa += a;
            sb += b;
            saa += a * a;
            sbb += b * b;
            sab += a * b;
            ++n;
        }
    return (sab / n - sa / n * sb / n) / std::sqrt((saa / n - sa * sa / n / n) * (sbb / n - sb * sb / n / n));
}

// A glint: much brighter in the forest scene's copy than in the opening's.
bool glint(const sea_pair& s, int x, int y) { return luma(s.bmp.at(x, s.bmp.height - 1 - y)) > luma(s.png.at(x, y)) + 80.0; }

// Share of glint pixels among the columns whose s lies within `half` of `centre` (wrapped).
double glint_share(const sea_pair& s, double centre, double half)
{
    int hits = 0, total = 0;
    for (int x = 0; x < s.png.width; ++x) {
        double d = std::fabs((x + 0.5) / s.png.width - centre);
        d = std::fmin(d, 1.0 - d);
        if (d > half)
            continue;
        for (int y = 0; y < s.png.height; ++y) {
            hits += glint(s, x, y);
            ++total;
        }
    }
    return double(hits) / double(total);
}

TEST(forest_sea, is_the_opening_sea_standing_upright)
{
    for (const char* name : {"mapocean", "mapecume2"}) {
        const sea_pair s = load(name);
        ASSERT_EQ(s.png.width, s.bmp.width);
        ASSERT_EQ(s.png.height, s.bmp.height);
        EXPECT_GT(correlation(s, true), 0.8) << name;
        EXPECT_LT(correlation(s, false), 0.3) << name;
    }
}

// Glints on the foam: glint places at least `white` bright, each the
// brightest of its 17 x 33 neighbourhood (about two lattice cells each way).
int foam_glints(const sea_pair& s, double white)
{
    const picture& p = s.bmp;
    int count = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const double v = luma(p.at(x, p.height - 1 - y));
            if (v < white || !glint(s, x, y)) continue;
            bool peak = true;
            for (int dy = -16; dy <= 16 && peak; ++dy)
                for (int dx = -8; dx <= 8 && peak; ++dx) {
                    const int xx = (x + dx + p.width) % p.width, yy = (y + dy + p.height) % p.height;
                    const double u = luma(p.at(xx, p.height - 1 - yy));
                    peak = u < v || (u == v && (dy > 0 || (dy == 0 && dx >= 0)));
                }
            count += peak;
        }
    return count;
}

TEST(forest_sea, carries_sparse_glints)
{
    struct share {
        const char* name;
        double low, high;
    };
    for (const share& c : {share{"mapocean", 0.002, 0.02}, share{"mapecume2", 0.0005, 0.03}}) {
        const sea_pair s = load(c.name);
        const double all = glint_share(s, 0.5, 0.5);
        EXPECT_GT(all, c.low) << c.name;
        EXPECT_LT(all, c.high) << c.name;
    }
    // The foam's glints drift over the water at a sixth of their
    // brightness: few of them, and white on the texture so that they show.
    const int white = foam_glints(load("mapecume2"), 235.0);
    EXPECT_GE(white, 10);
    EXPECT_LE(white, 40);
}

TEST(forest_sea, the_moon_path_stays_under_the_moon_while_the_scene_runs)
{
    // The water's s offset is cos(e / 40000 + 2.8); the middle of the
    // screen sees s = offset + 2. There the glints are thick, half the
    // picture away they are few.
    const sea_pair s = load("mapocean");
    const double away = glint_share(s, 0.52, 0.1);
    for (int e : {0, 5000, 10000, 15000, 20000}) {
        const double offset = double(std::cos(float(e) * 2.5e-05f + 2.8f)) + 2.0;
        const double centre = offset - std::floor(offset);
        EXPECT_GT(glint_share(s, centre, 0.02), 5.0 * away + 0.01) << "at " << e << " ms, s = " << centre;
    }
}

} // namespace
