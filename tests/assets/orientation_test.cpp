// The pictures stand the right way up on their quads. A PNG's first row
// lands at t = 0: the caption, logo, greeting and wing quads put t = 0 on
// their lower edge (so those files are stored upside down), the sky wall
// has t = 0 at its foot (its horizon is the first row) and the pyramid
// its apex. A BMP's first stored row is its bottom, and BMP tiles stand
// upright as stored.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace asset_test;

namespace {

picture load(const std::string& name)
{
    picture p;
    std::string error;
    EXPECT_TRUE(read_picture(run_dir() + "/" + name, p, error)) << name << ": " << error;
    return p;
}

// Bands of rows holding ink (any channel above `level`), gaps of a few rows
// bridged; returns the tallest as [first, last].
std::pair<int, int> tallest_band(const picture& p, int level)
{
    std::pair<int, int> best{-1, -2}, current{-1, -2};
    int gap = 0;
    for (int y = 0; y < p.height; ++y) {
        bool ink = false;
        for (int x = 0; x < p.width && !ink; ++x)
            ink = *std::max_element(p.at(x, y), p.at(x, y) + 3) > level;
        if (ink) {
            if (current.first < 0)
                current.first = y;
            current.second = y;
            gap = 0;
        } else if (current.first >= 0 && ++gap > 4) {
            if (current.second - current.first > best.second - best.first)
                best = current;
            current = {-1, -2};
        }
    }
    if (current.second - current.first > best.second - best.first)
        best = current;
    return best;
}

TEST(orientation, captions_stand_above_their_reflections_so_files_hold_them_low)
{
    // Upright each caption is bright text over a faint mirror image; the
    // file, stored upside down, has its brighter half at the bottom.
    for (int n = 1; n <= 7; ++n) {
        const std::string name = "phrase" + std::to_string(n) + ".png";
        const picture p = load(name);
        const double top = p.mean(0, 0, p.width, p.height / 2), bottom = p.mean(0, p.height / 2, p.width, p.height / 2);
        EXPECT_GT(bottom, top * 1.3) << name;
        // The brightest row (the text's core) lies below the middle.
        int best_row = 0;
        double best = -1.0;
        for (int y = 0; y < p.height; ++y) {
            const double m = p.mean(0, y, p.width, 1);
            if (m > best) {
                best = m;
                best_row = y;
            }
        }
        EXPECT_GT(best_row, p.height / 2) << name;
    }
}

TEST(orientation, greeting_title_is_its_top_line_so_the_file_holds_it_low)
{
    // "greetings", the tallest line, heads the text upright.
    const picture p = load("data/greet1.png");
    const auto band = tallest_band(p, 140);
    ASSERT_GE(band.first, 0);
    EXPECT_GT((band.first + band.second) / 2, p.height / 2);
    // Its mask is cut from the same text, flipped alike, at a smaller size.
    const picture m = load("data/greet1mask.png");
    const int scale = p.height / m.height;
    ASSERT_GE(scale, 1);
    const int first = band.first / scale, last = band.second / scale;
    EXPECT_LT(m.mean(0, first, m.width, last - first + 1), 235.0);
    EXPECT_GT(m.mean(0, 0, m.width, 40 / scale), 250.0);
}

TEST(orientation, logo_title_is_in_the_upper_row_and_frames_differ)
{
    // The logo file of frame f, row r, column c; rows count from the top of
    // the logo as it is seen.
    auto tile = [](int f, int r, int c) { return load("logo" + std::to_string(f) + std::to_string(r) + std::to_string(c) + ".png"); };
    for (int f = 1; f <= 3; ++f) {
        double upper = 0.0, lower = 0.0;
        for (int c = 1; c <= 4; ++c) {
            upper += tile(f, 1, c).mean(0, 0, 256, 256);
            lower += tile(f, 2, c).mean(0, 0, 256, 256);
        }
        EXPECT_GT(upper, lower * 2.0) << "frame " << f;
        // In the upper row the title sits on the lower part of the tile
        // (near the middle of the logo): upside down, that is the file's top.
        const picture t = tile(f, 1, 2);
        EXPECT_GT(t.mean(0, 0, 256, 128), t.mean(0, 128, 256, 128)) << "frame " << f;
    }
    for (int a = 1; a <= 3; ++a)
        for (int b = a + 1; b <= 3; ++b) {
            const picture x = tile(a, 1, 2), y = tile(b, 1, 2);
            double diff = 0.0;
            for (std::size_t i = 0; i < x.rgb.size(); ++i)
                diff += std::abs(int(x.rgb[i]) - int(y.rgb[i]));
            EXPECT_GT(diff / double(x.rgb.size()), 4.0) << "frames " << a << " and " << b;
        }
}

TEST(orientation, sky_wall_starts_at_the_horizon)
{
    // First rows: the sandy foot of the wall, warm; last rows: the zenith, blue.
    const picture p = load("mapciel.png");
    double foot_warmth = 0.0, top_warmth = 0.0;
    for (int x = 0; x < p.width; ++x) {
        for (int y = 0; y < 8; ++y)
            foot_warmth += int(p.at(x, y)[0]) - int(p.at(x, y)[2]);
        for (int y = p.height - 8; y < p.height; ++y)
            top_warmth += int(p.at(x, y)[0]) - int(p.at(x, y)[2]);
    }
    EXPECT_GT(foot_warmth / (8.0 * p.width), 40.0);
    EXPECT_LT(top_warmth / (8.0 * p.width), -60.0);
}

TEST(orientation, sandstone_blocks_are_lit_from_the_apex_side)
{
    // Each course's top lip (towards t = 0, the apex) is lighter than its foot.
    const picture p = load("mappyra.png");
    const int course = p.height / 8;
    for (int k = 0; k < 8; ++k) {
        const double lip = p.mean(0, k * course + 6, p.width, 4);
        const double foot = p.mean(0, k * course + course - 10, p.width, 4);
        EXPECT_GT(lip, foot) << "course " << k;
    }
}

TEST(orientation, wings_grow_from_their_inner_edge_and_reach_up)
{
    const picture mask = load("data/aile_mask.png");
    const picture wing = load("data/aile.png");
    auto dark = [&](int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                n += mask.at(x, y)[0] < 128;
        return n;
    };
    // The root is on the s = 1 side, the last column; the outer column is clear.
    EXPECT_GT(dark(mask.width - 2, 0, 2, mask.height), 10);
    EXPECT_EQ(dark(0, 0, 2, mask.height / 2), 0);
    // The forewing sweeps up and out to its tip at the top of the outer
    // edge, the hind wing hangs short of the bottom: upside down, the tip is
    // in the file's lower outer corner and the upper outer corner is clear.
    EXPECT_GT(dark(0, mask.height * 3 / 4, mask.width / 4, mask.height / 4), 200);
    EXPECT_EQ(dark(0, 0, mask.width / 8, mask.height / 4), 0);
    // Picture and mask are one shape: light wing where the mask is dark.
    EXPECT_GT(wing.mean(0, mask.height * 3 / 4, wing.width / 4, mask.height / 4), 4.0 * wing.mean(0, 0, wing.width / 8, mask.height / 4) + 2.0);
}

TEST(orientation, forest_tiles_stand_upright_as_stored)
{
    // Third row: the bank at the bottom (the first stored rows), the sea
    // above it; first row: the sky at the top (the last stored rows) is
    // darker than the moonlit air lower down near the horizon.
    for (int c = 1; c <= 4; ++c) {
        const picture m = load("foretmask3" + std::to_string(c) + ".bmp");
        EXPECT_LT(m.mean(0, 0, m.width, 64), 8.0) << c;
        EXPECT_GT(m.mean(0, m.height - 16, m.width, 16), 180.0) << c;
    }
    // Away from the moon (the left of the first column) the sky brightens
    // towards the horizon: upright 100 rows into the second-row tile is
    // lighter than 450 rows into the first-row tile.
    const picture high = load("foret11.bmp"), low = load("foret21.bmp");
    EXPECT_GT(low.mean(0, low.height - 1 - 100, 100, 4), high.mean(0, high.height - 1 - 450, 100, 4) + 8.0);
}

} // namespace
