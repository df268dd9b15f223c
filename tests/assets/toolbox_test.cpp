// The generator's toolbox on small cases whose answers are known: noise
// that tiles, a blur that keeps the mean, the BMP writer's exact bytes and
// row order, the PNG writer's stable output.
#include "asset_files.h"
#include "output/picture_files.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <unistd.h>

using namespace assetgen;

namespace {

// Only builds a path and creates nothing. The process id keeps two runs at the same time off each
// other's files, but within one run the same name gives the same path, so each test removes what
// it wrote.
std::string scratch(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("quiradel_toolbox_" + std::to_string(::getpid()) + "_" + name)).string();
}

TEST(toolbox, noise_repeats_after_its_period)
{
    struct noise_case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        float (*f)(float, float);
    };
    // Each entry is arranged to repeat when u or v grows by 1. With a period of 4, u = 0.13
    // samples at 0.52 and u + 1 at 4.52, one whole period on. The fbm and ridged calls take u and
    // v unscaled and must repeat over the same unit.
    const noise_case cases[] = {
        {"value", [](float u, float v) { return value_noise(u * 4, v * 4, 4, 4, 7u); }},
        {"perlin", [](float u, float v) { return perlin(u * 4, v * 4, 4, 4, 7u); }},
        {"fbm", [](float u, float v) { return fbm(u, v, 3, 5, 4, 0.5f, 7u); }},
        {"ridged", [](float u, float v) { return ridged(u, v, 3, 5, 4, 0.5f, 7u); }},
        {"cells", [](float u, float v) { return cells(u * 6, v * 6, 6, 6, 7u).f1; }},
    };
    for (const noise_case& c : cases)
        for (float u : {0.0f, 0.13f, 0.5f, 0.77f})
            for (float v : {0.0f, 0.31f, 0.9f}) {
                // The tolerance is there because adding 1 and then scaling rounds differently in
                // float, so the two samples need not match to the last bit.
                EXPECT_NEAR(c.f(u, v), c.f(u + 1.0f, v), 1e-4f) << c.what << " across at " << u << "," << v;
                EXPECT_NEAR(c.f(u, v), c.f(u, v + 1.0f), 1e-4f) << c.what << " along at " << u << "," << v;
            }
}

TEST(toolbox, wrapped_blur_keeps_the_mean_and_spreads_a_point)
{
    field f(32, 16);
    f.at(0, 0) = 1.0f;  // a point on the corner: it spreads across the edges
    const field b = blur(f, 2, true);
    double sum = 0.0;
    for (float x : b.v)
        sum += double(x);
    // The cell count doesn't change, so a sum that stays at 1 means the mean is kept.
    EXPECT_NEAR(sum, 1.0, 1e-5);
    // (31, 15) touches (0, 0) only diagonally across both edges, so it stays zero unless the blur
    // wraps both ways.
    EXPECT_GT(b.at(31, 15), 0.0f);
    // On a width of 32, columns 1 and 31 are both one step from column 0, so an even blur gives
    // them the same share.
    EXPECT_NEAR(b.at(1, 0), b.at(31, 0), 1e-6f);
}

TEST(toolbox, bmp_is_a_bottom_up_bgr_dib)
{
    // 4 x 2: top row red, green, blue, white; bottom row black, grey, ...
    image img(4, 2);
    img.at(0, 0) = {1, 0, 0};
    img.at(1, 0) = {0, 1, 0};
    img.at(2, 0) = {0, 0, 1};
    img.at(3, 0) = {1, 1, 1};
    img.at(1, 1) = {0.5f, 0.5f, 0.5f};
    const std::string path = scratch("tiny.bmp");
    ASSERT_TRUE(write_bmp(path, img));
    const std::vector<std::uint8_t> b = asset_test::read_bytes(path);
    std::filesystem::remove(path);
    // The headers take 14 + 40 bytes. A row is 4 * 3 = 12 bytes, already a multiple of four, so no
    // padding is added and the total is 78.
    ASSERT_EQ(b.size(), 54u + 4 * 2 * 3);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    // Fields are little-endian, and these values fit in their low byte, so one byte of each is
    // checked.
    EXPECT_EQ(b[2], 78);   // file size
    EXPECT_EQ(b[10], 54);  // pixels at
    EXPECT_EQ(b[14], 40);  // BITMAPINFOHEADER
    EXPECT_EQ(b[18], 4);   // width
    EXPECT_EQ(b[22], 2);   // height, positive
    EXPECT_EQ(b[26], 1);   // planes
    EXPECT_EQ(b[28], 24);  // bits
    EXPECT_EQ(b[30], 0);   // BI_RGB
    // First stored row: the picture's bottom row (black, grey, black, black).
    const std::vector<std::uint8_t> bottom = {0, 0, 0, 127, 127, 127, 0, 0, 0, 0, 0, 0};
    // Blue comes first, so the red pixel {1, 0, 0} is stored as 0, 0, 255.
    const std::vector<std::uint8_t> top = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 54, b.begin() + 66), bottom);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 66, b.begin() + 78), top);
}

TEST(toolbox, png_stores_upside_down_on_request_and_the_same_bytes_each_time)
{
    image img(8, 4);
    for (int x = 0; x < 8; ++x)
        img.at(x, 0) = {1, 1, 1};  // a white top row
    const std::string a = scratch("a.png"), b = scratch("b.png"), c = scratch("c.png");
    ASSERT_TRUE(write_png(a, img));
    ASSERT_TRUE(write_png(b, img));
    ASSERT_TRUE(write_png(c, img, true));
    // Equal bytes under two different names show that the output depends on the picture alone.
    EXPECT_EQ(asset_test::read_bytes(a), asset_test::read_bytes(b));
    asset_test::picture upright, flipped;
    std::string error;
    ASSERT_TRUE(asset_test::read_png(a, upright, error)) << error;
    ASSERT_TRUE(asset_test::read_png(c, flipped, error)) << error;
    EXPECT_EQ(upright.at(3, 0)[0], 255);
    EXPECT_EQ(upright.at(3, 3)[0], 0);
    // With four rows, the white row 0 lands in row 3 when stored upside down.
    EXPECT_EQ(flipped.at(3, 0)[0], 0);
    EXPECT_EQ(flipped.at(3, 3)[0], 255);
    for (const std::string& p : {a, b, c})
        std::filesystem::remove(p);
}

TEST(toolbox, png_of_noise_and_of_flat_colour_both_deflated_and_read_back_exactly)
{
    image noise(64, 64), flat(64, 64, {0.2f, 0.4f, 0.6f});
    std::uint32_t state = 1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float c[3];
            for (float& v : c) {
                // Unsigned arithmetic wraps modulo 2^32, so the fixed seed gives the same noise on
                // every run. The first state is 1015568748, whose top four bits are 3, giving 0.2.
                state = state * 1664525u + 1013904223u;
                v = float(state >> 28) / 15.0f;   // 16 levels: deflate packs it by half
            }
            noise.at(x, y) = {c[0], c[1], c[2]};
        }
    // 12288 bytes unpacked, which makes the limits below 9216 for the noise and 768 for the flat
    // picture.
    const std::size_t raw = 64 * 64 * 3;
    std::size_t sizes[2] = {};
    for (int i = 0; i < 2; ++i) {
        const image* img = i == 0 ? &noise : &flat;
        const std::string path = scratch("packing.png");
        ASSERT_TRUE(write_png(path, *img, false));
        sizes[i] = asset_test::read_bytes(path).size();
        asset_test::picture back;
        std::string error;
        ASSERT_TRUE(asset_test::read_png(path, back, error)) << error;
        // The file holds 8-bit values, so the read-back is compared with the quantised picture and
        // not with the floats.
        const std::vector<std::uint8_t> expected = to_rgb8(*img);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(back.at(x, y)[c], expected[std::size_t(y * 64 + x) * 3 + c]);
        std::filesystem::remove(path);
    }
    // Noise of 16 levels packs by about half, a flat picture to almost nothing.
    EXPECT_LT(sizes[0], raw * 3 / 4);
    EXPECT_LT(sizes[1], raw / 16);
}

TEST(toolbox, quantising_keeps_flat_black_and_white_exact)
{
    // The last picture goes out of range on both sides: 1.7 must clamp to 255 and -0.2 to 0.
    const image black(4, 4, {0, 0, 0}), white(4, 4, {1, 1, 1}), over(4, 4, {1.7f, -0.2f, 0.5f});
    for (std::uint8_t v : to_rgb8(black))
        EXPECT_EQ(v, 0);
    for (std::uint8_t v : to_rgb8(white))
        EXPECT_EQ(v, 255);
    const std::vector<std::uint8_t> o = to_rgb8(over);
    EXPECT_EQ(o[0], 255);
    EXPECT_EQ(o[1], 0);
    // 0.5 * 255 is 127.5, so either neighbour is accepted.
    EXPECT_NEAR(o[2], 128, 1);
}

} // namespace
