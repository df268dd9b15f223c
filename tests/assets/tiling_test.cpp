// Pictures that repeat (the sea, the foam, the clouds and mist, the stone,
// the tunnel walls, the sky wall around its circle) have no seam: the jump
// from the last column to the first (and the last row to the first) is no
// bigger than the steps between neighbours inside the picture. Pictures
// that are added as quads fade to black before their edges, and the logo's
// tiles, which repeat too, have black borders.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

using namespace asset_test;

namespace {

double column_step(const picture& p, int a, int b)
{
    double sum = 0.0;
    for (int y = 0; y < p.height; ++y)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(int(p.at(a, y)[c]) - int(p.at(b, y)[c]));
    return sum / (3.0 * p.height);
}

double row_step(const picture& p, int a, int b)
{
    double sum = 0.0;
    for (int x = 0; x < p.width; ++x)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(int(p.at(x, a)[c]) - int(p.at(x, b)[c]));
    return sum / (3.0 * p.width);
}

struct tiling_case {
    const char* name;
    bool across, along;  // repeats along s, along t
};

const tiling_case tiling_cases[] = {
    {"mapocean.png", true, true}, {"mapecume2.png", true, true},      {"mapnuage.png", true, true},
    {"mapbrume2.png", true, true}, {"mappyra.png", true, true},       {"mapocean.bmp", true, true},
    {"mapecume2.bmp", true, true}, {"data/maparbre1.png", true, true}, {"data/maparbre2.png", true, true},
    {"mapciel.png", true, false},
};

TEST(tiling, repeating_pictures_have_no_seam)
{
    for (const tiling_case& t : tiling_cases) {
        picture p;
        std::string error;
        ASSERT_TRUE(read_picture(run_dir() + "/" + t.name, p, error)) << t.name << ": " << error;
        // The seam may be no worse than the roughest step inside.
        if (t.across) {
            double inside = 0.0;
            for (int x = 1; x < p.width; ++x)
                inside = std::max(inside, column_step(p, x - 1, x));
            EXPECT_LE(column_step(p, p.width - 1, 0), inside * 1.1 + 1.0) << t.name << " across";
        }
        if (t.along) {
            double inside = 0.0;
            for (int y = 1; y < p.height; ++y)
                inside = std::max(inside, row_step(p, y - 1, y));
            EXPECT_LE(row_step(p, p.height - 1, 0), inside * 1.1 + 1.0) << t.name << " along";
        }
    }
}

TEST(tiling, added_lights_fade_to_black_at_their_edges)
{
    for (const char* name : {"data/flare.png", "data/flare2.png", "data/flare3.png"}) {
        picture p;
        std::string error;
        ASSERT_TRUE(read_picture(run_dir() + "/" + name, p, error)) << error;
        int brightest = 0;
        for (int i = 0; i < p.width; ++i)
            for (int c = 0; c < 3; ++c) {
                brightest = std::max({brightest, int(p.at(i, 0)[c]), int(p.at(i, p.height - 1)[c])});
                if (i < p.height)
                    brightest = std::max({brightest, int(p.at(0, i)[c]), int(p.at(p.width - 1, i)[c])});
            }
        EXPECT_LE(brightest, 2) << name;
        EXPECT_GT(p.mean(p.width / 2 - 2, p.height / 2 - 2, 4, 4), 0.0) << name;
    }
}

TEST(tiling, every_logo_tile_has_a_black_border)
{
    // The repeat can show a tile's far edge along any edge of its quad (the
    // first tile's linear filter blends its last column into its first,
    // the others' nearest texel wraps when the coordinate rounds past 0 or
    // 1): every tile's outer rows and columns are black, or a line stands
    // along the seam, as it did down the left of the middle columns.
    for (int f = 1; f <= 3; ++f)
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 4; ++c) {
                const std::string name = "logo" + std::to_string(f) + std::to_string(r) + std::to_string(c) + ".png";
                picture p;
                std::string error;
                ASSERT_TRUE(read_picture(run_dir() + "/" + name, p, error)) << name << ": " << error;
                auto brightest = [&](int x0, int y0, int w, int h) {
                    int most = 0;
                    for (int y = y0; y < y0 + h; ++y)
                        for (int x = x0; x < x0 + w; ++x)
                            most = std::max({most, int(p.at(x, y)[0]), int(p.at(x, y)[1]), int(p.at(x, y)[2])});
                    return most;
                };
                EXPECT_EQ(brightest(0, 0, 1, p.height), 0) << name << ", first column";
                EXPECT_EQ(brightest(p.width - 1, 0, 1, p.height), 0) << name << ", last column";
                EXPECT_EQ(brightest(0, 0, p.width, 1), 0) << name << ", first row";
                EXPECT_EQ(brightest(0, p.height - 1, p.width, 1), 0) << name << ", last row";
            }
}

} // namespace
