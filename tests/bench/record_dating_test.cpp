// A timing reply's date: which recording frame the sink plays at the reply's
// moment on the server, and when that was on our clock.
#include "bench/record_dating.h"

#include <gtest/gtest.h>

namespace {

struct dating_case {
    const char* what;
    record_timing reply;
    long frames;
    std::int64_t played_ns;
};

constexpr std::int64_t handled = 7'000'000'000;

// The third field of a reply counts bytes, four to a frame, so 44100 * 4 is 44100 frames. The
// times after it are in microseconds: 20'000 at 44100 frames a second is 882 frames and 10'000 is
// 441, while a transport of 250 takes 250'000 ns off the clock.
const dating_case cases[] = {
    {"nothing waits: the last frame written is played as the reply leaves",
     {handled, 0, 44100 * 4, 0, 0}, 44100, handled},
    {"the reply's transport is taken off its handling time",
     {handled, 250, 44100 * 4, 0, 0}, 44100, handled - 250'000},
    {"a monitor hears the sink's mix before the sink plays it: 20 ms fewer frames",
     {handled, 0, 44100 * 4, 0, 20'000}, 44100 - 882, handled},
    {"what waits in the source is still to be written: 10 ms more",
     {handled, 0, 44100 * 4, 10'000, 0}, 44100 + 441, handled},
    {"a negative source latency, wrapped round, counts as negative",
     {handled, 0, 44100 * 4, static_cast<std::uint64_t>(-10'000), 0}, 44100 - 441, handled},
    {"early on the frame played can lie before the recording's first",
     {handled, 0, 0, 0, 1'000'000}, -44100, handled},
};

TEST(record_dating, a_reply_dates_the_frame_the_sink_plays)
{
    for (const dating_case& c : cases) {
        const recording_date d = date_of(c.reply);
        EXPECT_EQ(d.frames, c.frames) << c.what;
        EXPECT_EQ(d.played_ns, c.played_ns) << c.what;
        // The read moment is the handling time itself; the transport comes off played_ns and not
        // off this, as the second row tells apart.
        EXPECT_EQ(d.read_ns, c.reply.handled_ns) << c.what;
    }
}

} // namespace
