// How many frames the capture's queue holds for a frame size: as many as fit in
// 384 MiB, never fewer than two nor more than wanted. The bytes are written
// out as numbers, so that a change of the budget shows here.
#include "tools/capture/frame_queue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

namespace {

struct queue_case {
    const char* what;
    std::size_t wanted;
    std::size_t frame_bytes;
    std::size_t capacity;
};

const queue_case cases[] = {
    {"1280 x 720 RGBA", 6, 1280 * 720 * 4, 6},
    {"1920 x 1080, sixteen wanted", 16, 1920 * 1080 * 4, 16},
    {"4096 x 4096: exactly six fit", 6, 67108864, 6},
    {"one byte more: five fit", 6, 67108865, 5},
    {"4096 x 4096, eight wanted", 8, 4096 * 4096 * 4, 6},
    {"5120 x 5120", 6, 5120 * 5120 * 4, 3},
    {"8192 x 8192: one fits, two are kept", 6, 268435456, 2},
    {"a 16 x 12 frame, one wanted", 1, 16 * 12 * 4, 2},
    {"no frame size yet", 4, 0, 4},
};

std::ostream& operator<<(std::ostream& out, const queue_case& c)
{
    return out << c.what;
}

class queue_size : public testing::TestWithParam<queue_case> {};

TEST_P(queue_size, holds_what_fits_in_384_mib_between_two_and_the_frames_wanted)
{
    const queue_case& c = GetParam();
    frame_queue queue;
    size_queue(queue, c.wanted, c.frame_bytes);
    EXPECT_EQ(queue.capacity, c.capacity) << c.what;
}

INSTANTIATE_TEST_SUITE_P(frames, queue_size, testing::ValuesIn(cases));

} // namespace
