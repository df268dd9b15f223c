// The forest's masks line up with its picture: the scene draws sea x mask +
// picture, so where a mask is white the picture must leave the sea alone
// (black: the moon's light on the water is the sea's own), and where it is
// black the picture holds what stands in front of the sea. One mask serves
// all eight upper tiles; below the horizon (which crosses the second row
// 168 rows into the tile) only the trunks stand there, in the same place in
// each tile. The third row has a mask per tile: the bank and its grass.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <string>

using namespace asset_test;

namespace {

picture load(const std::string& name)
{
    picture p;
    std::string error;
    EXPECT_TRUE(read_bmp(run_dir() + "/" + name, p, error)) << name << ": " << error;
    return p;
}

std::string tile_name(int row, int column) { return "foret" + std::to_string(row) + std::to_string(column) + ".bmp"; }
std::string mask_name(int row, int column) { return row < 3 ? "foretmask11.bmp" : "foretmask3" + std::to_string(column) + ".bmp"; }

// The stored row of a tile's upright row (the files stand upright, bottom row first).
int stored(const picture& p, int upright) { return p.height - 1 - upright; }

// Upright rows [first, last) of a tile, compared pixel by pixel: the mask
// says "sea" (white) exactly where the picture is empty (black).
double agreement(const picture& tile, const picture& mask, int first, int last)
{
    int agree = 0, total = 0;
    for (int upright = first; upright < last; ++upright) {
        const int y = stored(tile, upright);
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

// Below the horizon in the second row, and the whole of the third.
struct masked_rows {
    int row, first;
};
const masked_rows masked[] = {{2, 172}, {3, 0}};

TEST(forest_masks, every_mask_fits_its_tiles_below_the_horizon)
{
    for (const masked_rows& m : masked)
        for (int c = 1; c <= 4; ++c) {
            const picture tile = load(tile_name(m.row, c)), mask = load(mask_name(m.row, c));
            EXPECT_GT(agreement(tile, mask, m.first, 512), 0.985) << tile_name(m.row, c);
        }
}

TEST(forest_masks, the_picture_paints_no_light_where_the_sea_shows)
{
    // Light painted there would stand still over the moving water.
    for (const masked_rows& m : masked)
        for (int c = 1; c <= 4; ++c) {
            const picture tile = load(tile_name(m.row, c)), mask = load(mask_name(m.row, c));
            int lit = 0, open = 0;
            for (int upright = m.first; upright < 512; ++upright)
                for (int x = 0; x < tile.width; ++x) {
                    const int y = stored(tile, upright);
                    if (mask.at(x, y)[0] < 250)
                        continue;
                    ++open;
                    const std::uint8_t* p = tile.at(x, y);
                    lit += p[0] + p[1] + p[2] > 6;
                }
            EXPECT_GT(open, 40000) << tile_name(m.row, c);
            EXPECT_EQ(lit, 0) << tile_name(m.row, c);
        }
}

TEST(forest_masks, the_sea_shows_down_to_a_low_grass_line)
{
    // The screen shows the third row's upper 338 rows. Between the trunks
    // the sea reaches past the middle of that; the bank still closes the
    // screen's foot.
    const picture upper = load("foretmask11.bmp");
    EXPECT_GT(upper.mean(0, 0, upper.width, 300), 160.0);
    for (int c = 1; c <= 4; ++c) {
        const picture m = load(mask_name(3, c));
        double sea_above = 0.0, sea_foot = 0.0;
        for (int upright = 0; upright < 170; ++upright)
            sea_above += m.mean(0, stored(m, upright), m.width, 1) / 170.0;
        for (int upright = 300; upright < 338; ++upright)
            sea_foot += m.mean(0, stored(m, upright), m.width, 1) / 38.0;
        EXPECT_GT(sea_above, 180.0) << c;
        EXPECT_LT(sea_foot, 20.0) << c;
    }
}

} // namespace
