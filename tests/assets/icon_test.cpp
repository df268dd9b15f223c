// The desktop's icons: one RGBA picture for each of the hicolor theme's sizes
// from 16 to 256, a round badge on a transparent ground with a soft edge
// whose colour is not darkened by its alpha, each size showing the same
// picture as the largest.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace asset_test;

namespace {

const int icon_sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

std::string icon_path(int side)
{
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    return run_dir() + "/icons/hicolor/" + size + "/apps/quiradel.png";
}

class icon : public ::testing::TestWithParam<int> {};

TEST_P(icon, is_a_round_badge_on_a_transparent_ground)
{
    const int side = GetParam();
    picture p;
    std::string error;
    ASSERT_TRUE(read_png(icon_path(side), p, error)) << error;
    ASSERT_EQ(p.width, side);
    ASSERT_EQ(p.height, side);
    EXPECT_EQ(p.colour_type, 6) << "not RGBA";
    EXPECT_EQ(p.bit_depth, 8);
    EXPECT_EQ(std::set<std::string>(p.chunks.begin(), p.chunks.end()), (std::set<std::string>{"IHDR", "IDAT", "IEND"}));
    ASSERT_EQ(p.alpha.size(), std::size_t(side) * std::size_t(side));

    for (const auto& [x, y] : {std::pair{0, 0}, {side - 1, 0}, {0, side - 1}, {side - 1, side - 1}})
        EXPECT_EQ(p.alpha_at(x, y), 0) << "corner " << x << "," << y << " is not clear";
    EXPECT_EQ(p.alpha_at(side / 2, side / 2), 255);

    // The covered share is the badge's disc, of radius 0.47 of the side.
    double covered = 0.0, edge_sum = 0.0;
    int edge = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int a = p.alpha_at(x, y);
            covered += a / 255.0;
            if (a > 0 && a < 255) {
                ++edge;
                edge_sum += (p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2]) / 3.0;
            }
        }
    const double disc = 3.14159265 * 0.47 * 0.47;
    EXPECT_NEAR(covered / (double(side) * side), disc, 0.03);
    // A soft edge all round, about a pixel wide.
    EXPECT_GT(edge, int(2.0 * 3.14159265 * 0.47 * side * 0.8));
    // Its colour is the light rim's, kept whole: stored premultiplied, it
    // would darken to a black fringe on light panels.
    EXPECT_GT(edge_sum / edge, 150.0);
}

// Each picture over black, shrunk to `side` by averaging the pixels whose
// centres fall in each box.
std::vector<double> over_black(const picture& p, int side)
{
    std::vector<double> out(std::size_t(side) * std::size_t(side) * 3, 0.0);
    const double step = double(p.width) / side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int x0 = int(x * step), x1 = std::max(x0 + 1, int((x + 1) * step));
            const int y0 = int(y * step), y1 = std::max(y0 + 1, int((y + 1) * step));
            for (int c = 0; c < 3; ++c) {
                double sum = 0.0;
                for (int j = y0; j < y1; ++j)
                    for (int i = x0; i < x1; ++i)
                        sum += p.at(i, j)[c] * p.alpha_at(i, j) / 255.0;
                out[(std::size_t(y) * std::size_t(side) + std::size_t(x)) * 3 + std::size_t(c)] = sum / ((x1 - x0) * (y1 - y0));
            }
        }
    return out;
}

TEST_P(icon, shows_the_picture_of_the_largest_size)
{
    const int side = GetParam();
    picture small, large;
    std::string error;
    ASSERT_TRUE(read_png(icon_path(side), small, error)) << error;
    ASSERT_TRUE(read_png(icon_path(256), large, error)) << error;
    const std::vector<double> a = over_black(small, side), b = over_black(large, side);
    // Inside the rim, which small sizes draw a pixel wide and so thicker.
    // The flare drawn a pixel wide too keeps the 16 pixels' difference at 9
    // (of 255); flipped or mirrored pictures differ by 25 or more, and one
    // moved by a pixel at 16 by 17.
    double difference = 0.0;
    int compared = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (std::hypot((x + 0.5) / side - 0.5, (y + 0.5) / side - 0.5) >= 0.40)
                continue;
            for (std::size_t c = 0; c < 3; ++c) {
                const std::size_t i = (std::size_t(y) * std::size_t(side) + std::size_t(x)) * 3 + c;
                difference += std::fabs(a[i] - b[i]);
                ++compared;
            }
        }
    EXPECT_LT(difference / compared, 12.0) << side << " x " << side;
}

INSTANTIATE_TEST_SUITE_P(hicolor, icon, ::testing::ValuesIn(icon_sizes),
                         [](const ::testing::TestParamInfo<int>& param_info) { return "size_" + std::to_string(param_info.param); });

} // namespace
