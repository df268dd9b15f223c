// Part 6 with the pictures the asset generator made, from the run directory.
// (quiradel-capture --frames writes such frames to look at.)
#include "framework/korvane.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"
#include "tests/parts/part6/part6_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

using namespace part6_test;

namespace {

constexpr int frame_width = 640;
constexpr int frame_height = 480;

// Pixels of a band of rows that differ between two frames.
int differing_pixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int from_row,
                     int to_row)
{
    int count = 0;
    for (int y = from_row; y < to_row; ++y) {
        for (int x = 0; x < frame_width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * frame_width + x) * 4;
            if (a[at] != b[at] || a[at + 1] != b[at + 1] || a[at + 2] != b[at + 2])
                ++count;
        }
    }
    return count;
}

// Glints: bright pixels below the horizon, whose red (the water's weakest
// channel) only the moon's light lifts this high.
std::vector<bool> glints(const std::vector<std::uint8_t>& frame, int from_row)
{
    std::vector<bool> out(static_cast<std::size_t>(frame_width) * frame_height, false);
    for (int y = from_row; y < frame_height; ++y)
        for (int x = 0; x < frame_width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * frame_width + x;
            out[i] = frame[i * 4] >= 100;
        }
    return out;
}

// The horizon lies about 15 % of the half-height above the middle; above it
// the mask multiplies black, so only the still picture shows there.
const int horizon = static_cast<int>(frame_height * (1.0 - 0.1485) / 2.0);

// part 6 started on the generated pictures, then frames drawn at the given times.
class part6_generated_assets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The build makes the pictures before this test; one missing is a fault.
        for (const char* name : picture_names)
            ASSERT_EQ(access((std::string(QUIRADEL_RUN_DIR) + "/" + name).c_str(), R_OK), 0) << name;
        OPEN_TEST_GL(frame_width, frame_height);
        ASSERT_EQ(chdir(QUIRADEL_RUN_DIR), 0);
        if (!framework)
            framework = new korvane();
        framework->width = frame_width;
        framework->height = frame_height;
        framework->resize(frame_width, frame_height);
        for (int slot = 0; slot < 19; ++slot)
            framework->textures[slot] = 0;
        ASSERT_EQ(part6_init(), 1);
    }

    static std::vector<std::uint8_t> frame_at(int elapsed)
    {
        framework->start_time = 1000;
        headless::set_clock(1000 + static_cast<DWORD>(elapsed));
        framework->end_frame();
        part6_draw();
        return test_gl::frame();
    }
};

} // namespace

TEST_F(part6_generated_assets, the_sea_moves_only_below_the_horizon)
{
    std::vector<std::vector<std::uint8_t>> frames;
    for (int elapsed : {0, 5000, 10000, 19000})
        frames.push_back(frame_at(elapsed));
    for (std::size_t i = 1; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(differing_pixels(frames[0], frames[i], 0, horizon - 2), 0);
        EXPECT_GT(differing_pixels(frames[0], frames[i], horizon + 2, frame_height), frame_width);
    }
}

TEST_F(part6_generated_assets, the_moons_glints_drift_with_the_water)
{
    // A second apart the sea shows glints in both frames, and hardly any
    // in the same place: they are the water's, not the still picture's.
    const std::vector<bool> a = glints(frame_at(5000), horizon + 2), b = glints(frame_at(6000), horizon + 2);
    int in_a = 0, in_b = 0, in_both = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        in_a += a[i];
        in_b += b[i];
        in_both += a[i] && b[i];
    }
    EXPECT_GT(in_a, 100);
    EXPECT_GT(in_b, 100);
    EXPECT_LT(in_both * 4, in_a);
}
