// The finale's pictures against its fog, which turns from black to white
// twice: the flare's mask multiplies the screen and its glow is added on
// the same square (the glow drawn 0.1 to 0.125 units a side, the mask
// 0.1), so the mask may darken only what the glow fills again; the
// greeting is added light, so it keeps its contrast only where its strokes
// stay solid at the smallest screen.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace asset_test;

namespace {

picture load(const std::string& name)
{
    picture p;
    std::string error;
    EXPECT_TRUE(read_png(run_dir() + "/" + name, p, error)) << name << ": " << error;
    return p;
}

// Channel c of a picture at (u, v) in [0, 1), bilinear, 0 to 1; outside is black.
double sample(const picture& p, double u, double v, int c)
{
    const double x = u * p.width - 0.5, y = v * p.height - 0.5;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        return i < 0 || j < 0 || i >= p.width || j >= p.height ? 0.0 : p.at(i, j)[c] / 255.0;
    };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) + (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

TEST(finale_lights, the_flare_mask_leaves_no_dark_ring_on_any_fog)
{
    const picture mask = load("data/flare_mask.png"), glow = load("data/flare.png");
    ASSERT_EQ(mask.width, glow.width);
    for (double glow_size : {0.1, 0.125})
        for (double fog : {0.25, 0.5, 1.0}) {
            double worst = 1.0;
            for (int y = 0; y < mask.height; ++y)
                for (int x = 0; x < mask.width; ++x) {
                    // The mask's pixel in the glow's picture, which is larger.
                    const double gu = 0.5 + ((x + 0.5) / mask.width - 0.5) * 0.1 / glow_size;
                    const double gv = 0.5 + ((y + 0.5) / mask.height - 0.5) * 0.1 / glow_size;
                    for (int c = 0; c < 3; ++c)
                        worst = std::min(worst, fog * mask.at(x, y)[c] / 255.0 + sample(glow, gu, gv, c) - fog);
                }
            EXPECT_GT(worst, -3.0 / 255.0) << "glow " << glow_size << ", fog " << fog;
        }
}

TEST(finale_lights, the_flare_mask_is_black_under_the_glows_core)
{
    // Where the glow is white the mask clears the screen, so the core is
    // solid; it is white by the picture's edge.
    const picture mask = load("data/flare_mask.png"), glow = load("data/flare.png");
    int core = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (*std::min_element(glow.at(x, y), glow.at(x, y) + 3) >= 250) {
                ++core;
                EXPECT_LE(mask.at(x, y)[0], 16) << x << "," << y;
            }
    EXPECT_GT(core, 20);
    for (int i = 0; i < mask.width; ++i)
        EXPECT_GE(std::min({mask.at(i, 0)[0], mask.at(0, i)[0], mask.at(i, mask.height - 1)[0], mask.at(mask.width - 1, i)[0]}), 250);
}

TEST(finale_lights, every_line_of_the_greeting_stays_solid_at_640_by_480)
{
    // At 640 x 480 the quad shows the picture's 512 rows on 274 pixels:
    // shrink it by that box and find the text's lines. In each, most of
    // what the text lights is solid white, which lifts the fog to white:
    // thin strokes, blurred to grey, and a wide glow, which lifts the fog
    // round the letters as much as in them, both read less.
    const picture p = load("data/greet1.png");
    const double k = 512.0 / 274.0;
    const int w = int(p.width / k), h = int(p.height / k);
    std::vector<double> small(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            small[std::size_t(y) * std::size_t(w) + std::size_t(x)] = p.mean(int(x * k), int(y * k), int(k), int(k)) / 255.0;
    std::vector<std::pair<int, int>> lines;  // rows holding ink, gaps bridged
    for (int y = 0; y < h; ++y) {
        const bool ink = std::any_of(small.begin() + y * w, small.begin() + (y + 1) * w, [](double v) { return v > 0.5; });
        if (!ink)
            continue;
        if (!lines.empty() && y - lines.back().second <= 2)
            lines.back().second = y;
        else
            lines.emplace_back(y, y);
    }
    int text_lines = 0;
    for (const auto& [first, last] : lines) {
        if (last - first < 6)
            continue;  // the rule under the title
        ++text_lines;
        int solid = 0, lit = 0;
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < w; ++x) {
                const double v = small[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                solid += v > 0.85;
                lit += v > 0.25;
            }
        EXPECT_GT(double(solid) / double(lit), 0.7) << "the line at rows " << first << " to " << last << " of " << h;
    }
    EXPECT_GE(text_lines, 5);
}

} // namespace
