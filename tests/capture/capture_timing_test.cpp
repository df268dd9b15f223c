/*
 * Checks the arithmetic between frame numbers and milliseconds at whole and fractional rates.
 * frame_ms rounds a frame's time down, and first_frame_at goes back from a time to a frame.
 * frames_between counts the frames of a stretch, its end left out.
 */
#include "tools/capture/capture_timing.h"

#include <gtest/gtest.h>

namespace {

TEST(capture_timing, frame_times_are_floored_from_the_index)
{
    struct row {
        frame_rate rate;
        std::uint64_t frame;
        std::uint64_t ms;
    };
    // Frame 3601 at 60 a second falls at 60016.67 ms and is given as 60016.
    const row rows[] = {
        {{60, 1}, 0, 0},           {{60, 1}, 1, 16},          {{60, 1}, 3, 50},
        {{60, 1}, 3600, 60000},    {{60, 1}, 3601, 60016},    {{24, 1}, 1, 41},
        {{24, 1}, 1441, 60041},    {{60000, 1001}, 1, 16},    {{60000, 1001}, 60, 1001},
        // An hour at 59.94: computed from the index, no drift.
        {{60000, 1001}, 215784, 3599996}, {{25, 1}, 7, 280},
    };
    for (const auto& r : rows)
        EXPECT_EQ(frame_ms(r.frame, r.rate), r.ms) << r.rate.num << "/" << r.rate.den << " #" << r.frame;
}

TEST(capture_timing, first_frame_at_a_time_is_the_first_drawn_there_or_later)
{
    const frame_rate rates[] = {{60, 1}, {24, 1}, {60000, 1001}, {30000, 1001}, {7, 3}};
    for (const frame_rate rate : rates)
        for (std::uint64_t ms = 0; ms < 5000; ms += 7) {
            const std::uint64_t n = first_frame_at(ms, rate);
            EXPECT_GE(frame_ms(n, rate), ms);
            // n is unsigned, so frame 0 has no n - 1 to look at. The two checks together make n
            // the smallest frame that fits.
            if (n > 0) {
                EXPECT_LT(frame_ms(n - 1, rate), ms);
            }
        }
}

TEST(capture_timing, a_stretch_holds_what_the_rate_says)
{
    // Frame 60 falls exactly at 1000 ms, the end, and is not counted.
    EXPECT_EQ(frames_between(0, 1000, {60, 1}), 60u);
    EXPECT_EQ(frames_between(59900, 60200, {60, 1}), 18u);
    EXPECT_EQ(frames_between(10000, 20000, {24, 1}), 240u);
    EXPECT_EQ(frames_between(0, 1001, {60000, 1001}), 60u);
    EXPECT_EQ(frames_between(0, 124000, {60, 1}), 7440u);
    EXPECT_EQ(frames_between(5000, 5000, {60, 1}), 0u);
}

} // namespace
