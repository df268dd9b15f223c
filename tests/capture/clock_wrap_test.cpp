// timeGetTime wraps past 2^32 ms after 49.7 days; every reader of the clock
// measures in unsigned differences, so a wrap in the middle of a part changes
// nothing that is drawn. The real demo runs with the clock started so that it
// wraps in the middle of the opening, of the pyramid scene (whose camera
// integrates frame times) and of the finale (whose sparks read the clock
// themselves), and its frames around the wrap are compared byte for byte with
// those of a run whose clock starts at 1000 ms. The finale's sparks, wings and
// flare follow the clock's reading itself (its phase, not only its steps), so
// no other start draws the same finale: there the frame across the wrap must
// change no more than the frames before and after it change.
#include "tests/capture/tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr unsigned fps = 30;
constexpr const char* size = "96x54";
constexpr std::uint64_t window_frames = 45;   // a second and a half each side of the wrap

std::string run_dir()
{
    const std::string tool = QUIRADEL_CAPTURE;
    return tool.substr(0, tool.find_last_of('/'));
}

// The clock start that makes frame `frame` the first drawn after the wrap.
std::uint64_t start_wrapping_at(std::uint64_t frame)
{
    const std::uint64_t wrap = std::uint64_t(1) << 32;
    return wrap - frame * 1000 / fps;
}

struct wrap_case {
    const char* name;
    std::uint64_t seconds;   // demo time of the wrap
    bool follows_reading;    // drawn from the clock's reading, not only its steps
};

// Mean difference of two frames of the same size, per byte.
double difference(const std::string& a, const std::string& b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        sum += std::abs(static_cast<int>(static_cast<unsigned char>(a[i])) -
                        static_cast<int>(static_cast<unsigned char>(b[i])));
    return a.empty() ? 0.0 : sum / static_cast<double>(a.size());
}

std::string frame_name(std::uint64_t index)
{
    return "frame_" + std::to_string(index) + ".rgba";
}

class clock_wrap : public ::testing::TestWithParam<wrap_case> {
protected:
    void SetUp() override
    {
        struct stat info {};
        if (stat((run_dir() + "/quiradel.mp3").c_str(), &info) != 0)
            GTEST_SKIP() << "the demo's files are not in " << run_dir();
        dir = scratch_dir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override
    {
        if (!dir.empty() && !std::getenv("KEEP_CAPTURE_TEST_DIR"))
            std::filesystem::remove_all(dir);
    }
    std::string dir;
};

TEST_P(clock_wrap, in_the_middle_of_a_part_changes_no_frame)
{
    const std::uint64_t wrap_frame = GetParam().seconds * fps;
    const std::string first = std::to_string(wrap_frame - window_frames);
    const std::string last = std::to_string(wrap_frame + window_frames);
    struct run {
        std::uint64_t clock_start;
        std::string out;
    };
    const run runs[] = {{1000, dir + "/steady"}, {start_wrapping_at(wrap_frame), dir + "/wrapped"}};
    for (const run& r : runs) {
        std::filesystem::create_directory(r.out);
        const tool_run result = run_tool(CLOCK_WRAP_CAPTURE,
                                         {std::to_string(r.clock_start), size, std::to_string(fps),
                                          r.out, first, last},
                                         run_dir());
        ASSERT_EQ(result.status, 0) << result.errors;
    }
    const auto names = files_in(runs[0].out);
    ASSERT_EQ(names.size(), 2 * window_frames + 1);
    ASSERT_EQ(names, files_in(runs[1].out));
    if (!GetParam().follows_reading) {
        for (const auto& name : names)
            EXPECT_TRUE(file_bytes(runs[0].out + "/" + name) == file_bytes(runs[1].out + "/" + name))
                << name << " differs when the clock wraps at " << GetParam().seconds << " s";
        return;
    }
    // From one frame to the next, in both runs; the step across the wrap is
    // from wrap_frame - 1 to wrap_frame.
    double largest_step = 0.0;
    double step_across = 0.0;
    for (const run& r : runs)
        for (std::uint64_t i = wrap_frame - window_frames; i < wrap_frame + window_frames; ++i) {
            const double step = difference(file_bytes(r.out + "/" + frame_name(i)),
                                           file_bytes(r.out + "/" + frame_name(i + 1)));
            if (&r == &runs[1] && i + 1 == wrap_frame)
                step_across = step;
            else
                largest_step = std::max(largest_step, step);
        }
    EXPECT_GT(largest_step, 0.0) << "the finale stands still";
    EXPECT_LE(step_across, largest_step)
        << "the frame across the wrap jumps: " << step_across << " against at most " << largest_step;
}

INSTANTIATE_TEST_SUITE_P(parts, clock_wrap,
                         ::testing::Values(wrap_case{"opening", 30, false},
                                           wrap_case{"pyramid", 72, false},
                                           wrap_case{"forest", 94, false},
                                           wrap_case{"finale", 110, true}),
                         [](const ::testing::TestParamInfo<wrap_case>& p) { return std::string(p.param.name); });

} // namespace
