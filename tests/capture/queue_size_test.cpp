// How many frames the capture holds at once for a frame size, and what they
// come to: the whole process's frames stay under 2 GiB. The sizes and the
// answers are written out as numbers, so that a change of the figure, of what
// is always held or of the queue's depth shows here.
#include "tools/capture/frame_budget.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

namespace {

struct budget_case {
    const char* what;
    std::size_t drawn_bytes;
    std::size_t written_bytes;
    std::size_t video_queue;
    unsigned frames_writers;     // with eight wanted
    std::size_t frames_queue;
};

const budget_case cases[] = {
    {"640 x 480", 1228800, 1228800, 6, 8, 16},
    {"1440 x 1080", 6220800, 6220800, 6, 8, 16},
    {"2880 x 2160 averaged down to 1440 x 1080", 24883200, 6220800, 6, 8, 16},
    {"4096 x 4096", 67108864, 67108864, 6, 8, 16},
    {"the largest frame with six in the video's queue", 162688152, 162688152, 6, 6, 1},
    {"four bytes more: five", 162688156, 162688156, 5, 6, 1},
    {"5120 x 5120", 104857600, 104857600, 6, 8, 6},
    {"the largest frame with two in the video's queue", 240389960, 240389960, 2, 2, 1},
    {"four bytes more: one", 240389964, 240389964, 1, 2, 1},
    {"8192 x 8192: one in the queue", 268435456, 268435456, 1, 1, 1},
};

std::ostream& operator<<(std::ostream& out, const budget_case& c)
{
    return out << c.what;
}

class frame_budget_size : public testing::TestWithParam<budget_case> {};

TEST_P(frame_budget_size, holds_what_fits_in_two_gib)
{
    const budget_case& c = GetParam();
    const frame_budget video = video_frame_budget(c.drawn_bytes, c.written_bytes);
    EXPECT_EQ(video.queue_frames, c.video_queue);
    EXPECT_LE(video.bytes, std::size_t{2147483648});
    const frame_budget frames = frames_frame_budget(c.drawn_bytes, c.written_bytes, 8);
    EXPECT_EQ(frames.writers, c.frames_writers);
    EXPECT_EQ(frames.queue_frames, c.frames_queue);
    EXPECT_LE(frames.bytes, std::size_t{2147483648});
}

INSTANTIATE_TEST_SUITE_P(frames, frame_budget_size, testing::ValuesIn(cases));

TEST(frame_budget, a_1440_x_1080_video_holds_its_frames_in_about_200_mib)
{
    // Always held: the program's 128 MiB and six frames as drawn, the feeder's
    // Y'CbCr copy, then six in the queue.
    EXPECT_EQ(video_frame_budget(6220800, 6220800).bytes, std::size_t{211200128});
}

} // namespace
