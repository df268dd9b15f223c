// Fitting pictures to textures: power-of-two sides, nearest resampling, box halving.
#include "platform/common/texture_resample.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bytes = std::vector<unsigned char>;

TEST(texture_side, is_the_next_power_of_two_within_the_limit)
{
    struct side_case {
        unsigned side, max_side, expected;
    };
    // Sides round up, 129 to 256, but a limit that is no power of two rounds down: 100 within 100
    // gives 64.
    const side_case cases[] = {
        {1, 16384, 1},        {2, 16384, 2},         {3, 16384, 4},       {60, 16384, 64},
        {100, 16384, 128},    {128, 16384, 128},     {129, 16384, 256},   {16384, 16384, 16384},
        {16385, 16384, 16384}, {32768, 16384, 16384}, {300, 256, 256},     {100, 100, 64},
        {5, 1, 1},
    };
    for (const side_case& c : cases)
        EXPECT_EQ(texture_side(c.side, c.max_side), c.expected)
            << c.side << " within " << c.max_side;
}

TEST(resample_nearest, repeats_pixels_up_and_drops_them_down)
{
    // One row of three single-byte pixels, two rows high.
    const bytes picture = {10, 20, 30, 40, 50, 60};
    bytes up(4 * 4);
    // Each target column x reads source column x * 3 / 4 rounded down: 0, 0, 1, 2. Rows read 0, 0,
    // 1, 1 likewise.
    resample_nearest(picture.data(), 3, 2, up.data(), 4, 4, 1);
    EXPECT_EQ(up, (bytes{10, 10, 20, 30, 10, 10, 20, 30, 40, 40, 50, 60, 40, 40, 50, 60}));

    bytes down(2);
    // Columns 0 and 1 read 0 * 3 / 2 = 0 and 1 * 3 / 2 = 1, so 30 is dropped; sampling at pixel
    // centres would pick it instead of 20.
    resample_nearest(picture.data(), 3, 2, down.data(), 2, 1, 1);
    EXPECT_EQ(down, (bytes{10, 20}));

    const bytes rgb = {1, 2, 3, 4, 5, 6};
    bytes wide(4 * 3);
    // The last argument is the bytes per pixel: whole triples repeat, not single bytes.
    resample_nearest(rgb.data(), 2, 1, wide.data(), 4, 1, 3);
    EXPECT_EQ(wide, (bytes{1, 2, 3, 1, 2, 3, 4, 5, 6, 4, 5, 6}));
}

TEST(halve_box, averages_two_by_two_and_rounds)
{
    bytes pixels = {0, 1, 10, 20,   //
                    2, 2, 30, 41};
    unsigned width = 4;
    unsigned height = 2;
    halve_box(pixels.data(), &width, &height, 1);
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 1u);
    EXPECT_EQ(pixels[0], 1);    // 5 / 4 rounds to 1
    EXPECT_EQ(pixels[1], 25);   // 101 / 4 rounds to 25
    // Works on the first call's output, packed at the front of the same buffer: (1 + 25) / 2 = 13,
    // with the height staying at 1.
    halve_box(pixels.data(), &width, &height, 1);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(height, 1u);
    EXPECT_EQ(pixels[0], 13);   // a side of 1 averages the pair
}

TEST(halve_box, rounds_each_channel_of_rgb_and_rgba_pictures)
{
    // Sums of 6 and 5: half rounds up, a quarter down.
    bytes rgb = {0, 6, 1, 2, 0, 1,   //
                 2, 0, 1, 2, 0, 2};
    unsigned width = 2;
    unsigned height = 2;
    halve_box(rgb.data(), &width, &height, 3);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(height, 1u);
    EXPECT_EQ(bytes(rgb.begin(), rgb.begin() + 3), (bytes{2, 2, 1}));

    bytes rgba = {0, 6, 1, 255, 2, 0, 1, 255,   //
                  2, 0, 1, 255, 2, 0, 2, 0};
    width = 2;
    height = 2;
    // Alpha is averaged like a colour: 3 * 255 / 4 = 191.25 gives 191. Colours are not weighted by
    // it, as the pixel with alpha 0 still counts in red's 6 / 4, rounded to 2.
    halve_box(rgba.data(), &width, &height, 4);
    EXPECT_EQ(bytes(rgba.begin(), rgba.begin() + 4), (bytes{2, 2, 1, 191}));
}

TEST(halve_box, halves_a_column_and_keeps_components_apart)
{
    bytes pixels = {255, 0, 10,   //
                    1, 3, 20,     //
                    7, 7, 7,      //
                    9, 9, 9};
    unsigned width = 1;
    unsigned height = 4;
    // Only vertical pairs are averaged here. The first red sum, 255 + 1 = 256, no longer fits a
    // byte, so a sum kept in eight bits would give 0 instead of 128. Green's 3 / 2 rounds up to 2.
    halve_box(pixels.data(), &width, &height, 3);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(bytes(pixels.begin(), pixels.begin() + 6), (bytes{128, 2, 15, 8, 8, 8}));
}

} // namespace
