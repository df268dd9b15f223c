// The headless clock under the framework's frame clock, and the read-back ring
// that hands the frames over: in process, on a real headless GL context.
#include "framework/korvane.h"
#include "platform/headless/headless_platform.h"
#include "platform/timer.h"
#include "platform/wgl.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

void use_rate(unsigned num, unsigned den, int width = 16, int height = 16)
{
    headless::settings s;
    s.width = width;
    s.height = height;
    s.fps_num = num;
    s.fps_den = den;
    s.clock_start = 5000;
    headless::configure(s);
    headless::set_frame_sink(nullptr);
    headless::set_first_frame_read(0);
}

TEST(virtual_clock, part_one_ends_on_the_first_frame_past_60000_ms)
{
    OPEN_TEST_GL(16, 16);
    struct row {
        unsigned num, den;
        std::uint64_t last_frame;   // the frame whose end reports the part over
        int elapsed_at_end;         // what that frame's end_frame measured
    };
    const row rows[] = {{60, 1, 3601, 60016}, {24, 1, 1441, 60041}, {60000, 1001, 3597, 60009}};
    for (const row& r : rows) {
        use_rate(r.num, r.den);
        // One framework for every row, as in the demo; reset_timer restarts it.
        if (!framework)
            framework = new korvane();
        framework->reset_timer();
        std::uint64_t frame = 0;
        int previous_elapsed = 0;
        // Part 1's own rule: over once elapsed passes 60000 after end_frame.
        for (;; ++frame) {
            EXPECT_EQ(timeGetTime(), headless::frame_clock(frame));
            previous_elapsed = framework->elapsed;
            framework->end_frame();
            if (framework->elapsed > 60000)
                break;
        }
        EXPECT_EQ(frame, r.last_frame) << r.num << "/" << r.den;
        EXPECT_EQ(framework->elapsed, r.elapsed_at_end);
        EXPECT_LE(previous_elapsed, 60000);
        EXPECT_EQ(headless::frames_swapped(), r.last_frame + 1);
    }
}

TEST(virtual_clock, every_frame_is_drawn_on_its_own_time)
{
    use_rate(24, 1);
    framework = new korvane();
    framework->reset_timer();
    std::vector<int> frame_times;
    for (int frame = 0; frame < 49; ++frame) {
        framework->end_frame();
        frame_times.push_back(framework->frame_time);
    }
    // 1000 / 24 = 41.67: two frames of 42 ms for every one of 41, and exactly
    // two seconds after 48 frames whatever the drawing cost.
    EXPECT_EQ(framework->elapsed, 2000);
    EXPECT_EQ(frame_times[0], 0);   // the first end_frame comes before the first swap
    for (std::size_t i = 1; i < frame_times.size(); ++i)
        EXPECT_TRUE(frame_times[i] == 41 || frame_times[i] == 42) << i;
}

struct seen_frame {
    std::uint64_t index;
    DWORD time;
    bool has_pixels;
    int top_red;
    int bottom_red;
};

TEST(frame_read_back, frames_reach_the_sink_in_order_with_their_own_pixels)
{
    OPEN_TEST_GL(8, 6);
    use_rate(60, 1, 8, 6);
    std::vector<seen_frame> seen;
    headless::set_first_frame_read(2);
    headless::set_frame_sink([&](const std::uint8_t* rgba, int width, int height,
                                 std::uint64_t index, DWORD time) {
        EXPECT_EQ(width, 8);
        EXPECT_EQ(height, 6);
        const std::size_t last_row = static_cast<std::size_t>(height - 1) * width * 4;
        seen.push_back({index, time, rgba != nullptr, rgba ? rgba[0] : -1,
                        rgba ? rgba[last_row] : -1});
    });
    glEnable(GL_SCISSOR_TEST);
    for (int frame = 0; frame < 7; ++frame) {
        // Red counts the frames; the lowest GL row (the picture's bottom) is 255.
        glScissor(0, 0, 8, 6);
        glClearColor(static_cast<float>(frame * 10) / 255.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 0, 8, 1);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
    // The last three frames wait in the ring until flushed.
    ASSERT_EQ(seen.size(), 4u);
    headless::flush_frames();
    ASSERT_EQ(seen.size(), 7u);
    headless::set_frame_sink(nullptr);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].index, i);
        EXPECT_EQ(seen[i].time, headless::frame_clock(i));
        EXPECT_EQ(seen[i].has_pixels, i >= 2);
        if (i >= 2) {
            EXPECT_EQ(seen[i].top_red, static_cast<int>(i) * 10);
            EXPECT_EQ(seen[i].bottom_red, 255);
        }
    }
}

struct held_frame {
    const std::uint8_t* rgba;
    std::uint64_t token;
    std::uint64_t index;
};

TEST(frame_read_back, held_frames_keep_their_pixels_until_another_thread_releases_them)
{
    OPEN_TEST_GL(8, 6);
    use_rate(60, 1, 8, 6);
    EXPECT_EQ(headless::hold_frame(), 0u) << "outside the sink there is nothing to hold";
    constexpr int frames = 10;
    std::mutex lock;
    std::condition_variable all_held;
    std::vector<held_frame> held;
    headless::set_frame_sink([&](const std::uint8_t* rgba, int, int, std::uint64_t index, DWORD) {
        const std::uint64_t token = headless::hold_frame();
        ASSERT_NE(token, 0u);
        std::lock_guard<std::mutex> hold(lock);
        held.push_back({rgba, token, index});
        all_held.notify_all();
    });
    for (int frame = 0; frame < frames; ++frame) {
        glClearColor(static_cast<float>(frame * 10) / 255.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(nullptr);
    }
    // Every frame handed over so far is still held: each must still show its
    // own red, not a later frame's read into the same buffer.
    {
        std::lock_guard<std::mutex> hold(lock);
        ASSERT_EQ(held.size(), static_cast<std::size_t>(frames) - 3);
        for (const held_frame& h : held)
            EXPECT_EQ(h.rgba[0], h.index * 10) << "frame " << h.index;
    }
    std::atomic<int> released{0};
    std::thread releaser([&] {
        std::unique_lock<std::mutex> hold(lock);
        all_held.wait(hold, [&] { return held.size() == static_cast<std::size_t>(frames); });
        for (const held_frame& h : held) {
            EXPECT_EQ(h.rgba[0], h.index * 10) << "frame " << h.index;
            ++released;
            headless::release_frame(h.token);
        }
    });
    // The flush hands the last three over and returns only once all are back.
    headless::flush_frames();
    EXPECT_EQ(released.load(), frames);
    releaser.join();
    headless::set_frame_sink(nullptr);
}

} // namespace
