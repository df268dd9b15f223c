// The opening's arithmetic: fade, streaming and the phrase and logo windows.
#include "parts/part1/opening_motion.h"

#include <gtest/gtest.h>

TEST(opening_motion, multipliers_are_the_nearest_floats)
{
    // EXPECT_EQ compares floats exactly, so a constant that is one representable step off fails
    // here.
    EXPECT_EQ(per_12000, 8.3333332e-05f);
    EXPECT_EQ(per_15000, 6.6666667e-05f);
    EXPECT_EQ(per_10000, 9.9999997e-05f);
    EXPECT_EQ(per_30000, 3.3333334e-05f);
    EXPECT_EQ(per_3000, 3.3333333e-04f);
}

TEST(opening_motion, fade)
{
    struct fade_case {
        int e;
        float fade;
    };
    // The ramp is (e - 4000) / 12000: 10000 gives 6000 / 12000 = 0.5, and 15999 is the last value
    // short of 1. Both ends are held flat.
    const fade_case cases[] = {
        {0, 0.0f},     {3999, 0.0f},  {4000, 0.0f},  {10000, 0.5f}, {15999, 11999 * per_12000},
        {16000, 1.0f}, {16500, 1.0f}, {60000, 1.0f},
    };
    for (const fade_case& c : cases)
        EXPECT_FLOAT_EQ(opening_fade(c.e), c.fade) << "at " << c.e;
}

TEST(opening_motion, streaming_starts_after_24_seconds_and_grows_with_the_square_of_time)
{
    EXPECT_EQ(opening_scroll_speed(0, 0.0f), 0.0f);
    // The start is exclusive: at exactly 24000 the second argument still comes back unchanged.
    EXPECT_EQ(opening_scroll_speed(24000, 0.0f), 0.0f);
    // Until then the previous value stands.
    EXPECT_EQ(opening_scroll_speed(24000, 0.25f), 0.25f);
    // Past the start the speed is (e - 24000) / 15000, so 1 ms gives one step and 15000 ms gives
    // 1.
    EXPECT_FLOAT_EQ(opening_scroll_speed(24001, 0.0f), per_15000);
    EXPECT_FLOAT_EQ(opening_scroll_speed(39000, 0.0f), 1.0f);

    struct scroll_case {
        int e;
        float sea;
        float sky;
    };
    // Scroll is e * speed over 10000 for the sea and 30000 for the sky. At 60000 the speed is
    // 36000 / 15000 = 2.4, so 144000 gives 14.4 and 4.8.
    const scroll_case cases[] = {{24000, 0.0f, 0.0f}, {39000, 3.9f, 1.3f}, {60000, 14.4f, 4.8f}};
    for (const scroll_case& c : cases) {
        const float speed = opening_scroll_speed(c.e, 0.0f);
        EXPECT_NEAR(opening_sea_scroll(c.e, speed), c.sea, 1e-5f) << "at " << c.e;
        EXPECT_NEAR(opening_sky_scroll(c.e, speed), c.sky, 1e-5f) << "at " << c.e;
    }
}

TEST(opening_motion, phrase_brightens_then_darkens_and_is_not_drawn_at_its_ends)
{
    struct phrase_case {
        int e;
        bool shown;
        float grey;
        float z;
    };
    const int start = 5000;
    // With d = e - start, grey falls again after d = 3000 while z keeps receding as -4 - d / 3000.
    // Both d = 0 and d = 6000 are outside the window.
    const phrase_case cases[] = {
        {5000, false, 0, 0},
        {5001, true, per_3000, -4.0f - per_3000},
        {7999, true, 2999 * per_3000, -4.0f - 2999 * per_3000},
        {8000, true, 1.0f, -5.0f},   // the peak is drawn: no blink between the halves
        {8001, true, 1.0f - per_3000, -4.0f - 3001 * per_3000},
        {10999, true, 1.0f - 2999 * per_3000, -4.0f - 5999 * per_3000},
        {11000, false, 0, 0},
        {4000, false, 0, 0},
    };
    for (const phrase_case& c : cases) {
        const phrase_look look = opening_phrase_look(c.e, start);
        EXPECT_EQ(look.shown, c.shown) << "at " << c.e;
        // The zeros in the hidden rows are fillers; grey and z count only while shown.
        if (c.shown) {
            EXPECT_FLOAT_EQ(look.grey, c.grey) << "at " << c.e;
            EXPECT_FLOAT_EQ(look.z, c.z) << "at " << c.e;
        }
    }
    // Plain decimals check the result without per_3000: 2999 / 3000 is about 0.9997.
    const phrase_look first = opening_phrase_look(2999, 0);
    EXPECT_NEAR(first.grey, 0.9997f, 1e-4f);
    EXPECT_NEAR(first.z, -4.9997f, 1e-4f);
}

TEST(opening_motion, logo_frame)
{
    struct logo_case {
        int e;
        int frame;
    };
    // Inside the open window the frame is (e - 27000) / 150 in whole steps, modulo 3: 37999 gives
    // 73, hence frame 1.
    const logo_case cases[] = {{0, -1},    {27000, -1}, {27001, 0}, {27149, 0}, {27150, 1},
                               {27300, 2}, {27450, 0},  {37999, 1}, {38000, -1}, {45000, -1}};
    for (const logo_case& c : cases)
        EXPECT_EQ(opening_logo_frame(c.e), c.frame) << "at " << c.e;
}
