// The frame conversion split by rows across threads: every row done once,
// and the bytes those of the one-thread box filter and conversion, for every
// supersampling factor, with and without padding.
#include "tools/capture/frame_convert.h"
#include "tools/capture/yuv_frame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

namespace {

// The lambda's own assertion requires every range handed out to hold at least one row, also where
// there are fewer rows than threads, such as 1 row with 7 helpers.
TEST(row_workers, every_row_is_done_once_in_every_round)
{
    for (unsigned helpers : {0u, 1u, 3u, 7u}) {
        row_workers workers;
        start_row_workers(workers, helpers);
        for (int rows : {1, 2, 5, 64, 1081}) {
            // The same started workers serve all rounds and row counts, so anything left over from
            // one call of run_rows would show in the next.
            for (int round = 0; round < 20; ++round) {
                // Atomic because ranges run on several threads at once: a row handed out twice
                // counts 2 instead of losing an increment.
                std::vector<std::atomic<int>> done(static_cast<std::size_t>(rows));
                run_rows(workers, rows, [&](int first, int end) {
                    ASSERT_LT(first, end);
                    for (int y = first; y < end; ++y)
                        ++done[static_cast<std::size_t>(y)];
                });
                for (int y = 0; y < rows; ++y)
                    ASSERT_EQ(done[static_cast<std::size_t>(y)].load(), 1)
                        << helpers << " helpers, " << rows << " rows, row " << y;
            }
        }
        stop_row_workers(workers);
    }
}

// The seed alone fixes the bytes, so a failing comparison can be repeated exactly.
std::vector<std::uint8_t> noise(std::size_t bytes, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> pixels(bytes);
    for (auto& p : pixels)
        p = static_cast<std::uint8_t>(random());
    return pixels;
}

struct shape_case {
    const char* name;
    frame_shape shape;
};

// The numbers are the supersampling factor, the picture's size and the frame's size. The last case
// is drawn at 114 x 84 (38 x 3, 28 x 3) and leaves bars of 5 columns and 3 rows on each side in 48
// x 34.
const shape_case shape_cases[] = {
    {"as drawn", {1, 64, 48, 64, 48}},
    {"supersampled 2", {2, 64, 48, 64, 48}},
    {"supersampled 3", {3, 40, 30, 40, 30}},
    {"supersampled 4", {4, 32, 24, 32, 24}},
    {"padded", {1, 40, 30, 64, 48}},
    // Bars of odd width and height, over a supersampled picture.
    {"padded and supersampled", {3, 38, 28, 48, 34}},
};

TEST(frame_convert, threads_give_the_bytes_of_one_thread)
{
    row_workers workers;
    start_row_workers(workers, 3);
    unsigned seed = 1;
    for (const shape_case& c : shape_cases) {
        const frame_shape& s = c.shape;
        const std::vector<std::uint8_t> drawn =
            noise(static_cast<std::size_t>(s.width) * s.supersample * s.height * s.supersample * 4, seed++);
        std::vector<std::uint8_t> shaped_alone;
        std::vector<std::uint8_t> alone;
        // Here shaped_alone stays empty, so the scratch frame below starts with no bytes too.
        if (s.changes_nothing()) {
            rgba_to_yuv420(drawn.data(), s.width, s.height, &alone);
        } else {
            shape_frame(drawn.data(), s, &shaped_alone);
            rgba_to_yuv420(shaped_alone.data(), s.frame_width, s.frame_height, &alone);
        }
        // The scratch frame and output start dirty, as recycled ones are.
        std::vector<std::uint8_t> shaped = noise(shaped_alone.size(), seed++);
        // Seven bytes is no frame's size, and the comparison covers length, so frame_to_yuv420 has
        // to resize its output.
        std::vector<std::uint8_t> together = noise(7, seed++);
        // The first pass meets noise in the buffers, the later two the previous pass's results.
        for (int frame = 0; frame < 3; ++frame) {
            frame_to_yuv420(workers, drawn.data(), s, &shaped, &together);
            ASSERT_EQ(together, alone) << c.name << ", frame " << frame;
        }
    }
    stop_row_workers(workers);
}

} // namespace
