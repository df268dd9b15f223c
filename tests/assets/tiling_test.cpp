// Pictures that repeat (the sea, the foam, the clouds and mist, the stone,
// the tunnel walls, the sky wall around its circle) have no seam: the jump
// from the last column to the first (and the last row to the first) is no
// bigger than the steps between neighbours inside the picture. Pictures
// that are added as quads fade to black before their edges, and the logo's
// outer tiles, which repeat too, keep their inner edges black.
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

TEST(tiling, logo_outer_tiles_keep_their_inner_edges_black)
{
    // The repeat shows a tile's last column again beside its first (the
    // first tile's linear filter blends them): on the first column of tiles
    // that would draw a line down the logo's left edge, on the last column
    // one down its right edge.
    for (int f = 1; f <= 3; ++f)
        for (int r = 1; r <= 2; ++r) {
            for (const auto& [column, x] : {std::pair{1, 255}, std::pair{4, 0}}) {
                const std::string name = "logo" + std::to_string(f) + std::to_string(r) + std::to_string(column) + ".png";
                picture p;
                std::string error;
                ASSERT_TRUE(read_picture(run_dir() + "/" + name, p, error)) << name << ": " << error;
                int brightest = 0;
                for (int y = 0; y < p.height; ++y)
                    brightest = std::max({brightest, int(p.at(x, y)[0]), int(p.at(x, y)[1]), int(p.at(x, y)[2])});
                EXPECT_EQ(brightest, 0) << name << " column " << x;
            }
        }
}

} // namespace
