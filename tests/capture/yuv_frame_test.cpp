// The frames' conversion to Y'CbCr 4:2:0: the BT.709 studio-range values of
// the primaries, plane layout, and chroma as the mean of each 2 x 2 block.
#include "tools/capture/yuv_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct colour_case {
    std::uint8_t r, g, b;
    int y, cb, cr;   // BT.709, studio range, rounded
};

// Y' = 16 + 219 (0.2126 R + 0.7152 G + 0.0722 B), Cb = 128 + 224 (B - Y)/1.8556,
// Cr = 128 + 224 (R - Y)/1.5748, with R, G, B in 0..1.
const colour_case colour_cases[] = {
    {0, 0, 0, 16, 128, 128},       {255, 255, 255, 235, 128, 128},
    {255, 0, 0, 63, 102, 240},     {0, 255, 0, 173, 42, 26},
    {0, 0, 255, 32, 240, 118},     {128, 128, 128, 126, 128, 128},
};

TEST(yuv_frame, flat_frames_give_the_bt709_values_of_their_colour)
{
    for (const colour_case& c : colour_cases) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 4 * 2; ++i)
            rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
        std::vector<std::uint8_t> yuv;
        rgba_to_yuv420(rgba.data(), 4, 2, &yuv);
        ASSERT_EQ(yuv.size(), yuv420_size(4, 2));
        ASSERT_EQ(yuv.size(), 12u);
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(yuv[i], c.y, 1) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        for (int i = 8; i < 10; ++i)
            EXPECT_NEAR(yuv[i], c.cb, 1) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        for (int i = 10; i < 12; ++i)
            EXPECT_NEAR(yuv[i], c.cr, 1) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST(yuv_frame, luma_keeps_every_pixel_and_chroma_averages_each_block)
{
    // 4 x 2: the left block half red and half blue, the right block black
    // with one white pixel at the top right.
    const std::uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255},
                       black[4] = {0, 0, 0, 255}, white[4] = {255, 255, 255, 255};
    const std::uint8_t* pixels[8] = {red, blue, black, white, blue, red, black, black};
    std::vector<std::uint8_t> rgba;
    for (const std::uint8_t* p : pixels)
        rgba.insert(rgba.end(), p, p + 4);
    std::vector<std::uint8_t> yuv;
    rgba_to_yuv420(rgba.data(), 4, 2, &yuv);
    const int luma[8] = {63, 32, 16, 235, 32, 63, 16, 16};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(yuv[i], luma[i], 1) << "pixel " << i;
    // Half red, half blue: the mean of their colour differences.
    EXPECT_NEAR(yuv[8], (102 + 240) / 2, 1);
    EXPECT_NEAR(yuv[10], (240 + 118) / 2, 1);
    // A grey block stays neutral whatever its mix of black and white.
    EXPECT_EQ(yuv[9], 128);
    EXPECT_EQ(yuv[11], 128);
}

} // namespace
