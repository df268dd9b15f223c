// The forest's masks line up with its picture: the scene draws sea x mask +
// picture, so where a mask is white the picture must leave the sea alone
// (black, but for the moon's glitter), and where it is black the picture
// holds what stands in front of the sea. One mask serves all eight upper
// tiles; below the horizon (which crosses the second row 168 rows into
// the tile) only the trunks stand there, in the same place in each tile.
#include "asset_files.h"

#include <gtest/gtest.h>

using namespace asset_test;

namespace {

picture load(const std::string& name)
{
    picture p;
    std::string error;
    EXPECT_TRUE(read_bmp(run_dir() + "/" + name, p, error)) << name << ": " << error;
    return p;
}

// Upright rows [first, last) of a tile, compared pixel by pixel: the mask
// says "sea" (white) exactly where the picture is empty (black).
double agreement(const picture& tile, const picture& mask, int first, int last)
{
    int agree = 0, total = 0;
    for (int upright = first; upright < last; ++upright) {
        const int y = tile.height - 1 - upright;
        for (int x = 0; x < tile.width; ++x) {
            const std::uint8_t* p = tile.at(x, y);
            const bool empty = p[0] + p[1] + p[2] <= 6;
            const bool sea = mask.at(x, y)[0] >= 128;
            agree += empty == sea;
            ++total;
        }
    }
    return double(agree) / double(total);
}

TEST(forest_masks, upper_mask_fits_every_tile_of_the_second_row_below_the_horizon)
{
    const picture mask = load("foretmask11.bmp");
    // Away from the moon's glitter (the outer columns) the match is close to exact.
    for (int c : {1, 4})
        EXPECT_GT(agreement(load("foret2" + std::to_string(c) + ".bmp"), mask, 172, 512), 0.97) << "column " << c;
    // The glitter lies on the sea, so it only ever adds where the mask is white.
    for (int c : {2, 3}) {
        const picture tile = load("foret2" + std::to_string(c) + ".bmp");
        int wrong = 0;
        for (int y = 0; y < tile.height - 172; ++y)
            for (int x = 0; x < tile.width; ++x)
                wrong += mask.at(x, y)[0] >= 128 ? 0 : (tile.at(x, y)[0] + tile.at(x, y)[1] + tile.at(x, y)[2] <= 6);
        EXPECT_LT(wrong, tile.width * 4) << "column " << c;
    }
}

TEST(forest_masks, third_row_masks_fit_their_own_tiles)
{
    for (int c : {1, 4}) {
        const std::string n = std::to_string(c);
        EXPECT_GT(agreement(load("foret3" + n + ".bmp"), load("foretmask3" + n + ".bmp"), 0, 512), 0.97) << "column " << c;
    }
}

TEST(forest_masks, the_sea_shows_through_every_tile_below_the_horizon)
{
    // Some sea between the trunks in the second row, and above the bank in the third.
    const picture upper = load("foretmask11.bmp");
    EXPECT_GT(upper.mean(0, 0, upper.width, 300), 160.0);
    for (int c = 1; c <= 4; ++c) {
        const picture m = load("foretmask3" + std::to_string(c) + ".bmp");
        EXPECT_GT(m.mean(0, m.height - 80, m.width, 80), 150.0) << c;
    }
}

} // namespace
