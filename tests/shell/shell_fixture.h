// A fresh fake process for each shell test: the fake backend reset, the
// process-wide values back at their start, and parts of the test's own in the
// sequencer's table that record every call in the fake's call list.
#pragma once

#include "framework/korvane.h"
#include "music/sound_track.h"
#include "parts/part7/particle_system.h"
#include "platform/fake/fake_platform.h"
#include "shell/demo_step.h"
#include "shell/setup_dialog.h"

#include <gtest/gtest.h>

#include <string>

namespace shell_test {

// What the test parts return; draw results are taken in order, 0 once used up.
struct part_script {
    int init_result = 1;
    std::deque<int> draw_results;
};

inline part_script scripts[4];

template <int index>
int test_init()
{
    fake::current().calls.push_back("init " + std::to_string(index));
    return scripts[index].init_result;
}

template <int index>
int test_draw()
{
    fake::current().calls.push_back("draw " + std::to_string(index));
    auto& results = scripts[index].draw_results;
    if (results.empty())
        return 0;
    const int result = results.front();
    results.pop_front();
    return result;
}

class shell_fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake::reset();
        demo_state = 0;
        quit_requested = 0;
        setup_width = 800;
        setup_height = 600;
        setup_fullscreen = 1;
        for (auto& script : scripts)
            script = part_script{};
        part_table[0] = {test_init<0>, test_draw<0>};
        part_table[1] = {test_init<1>, test_draw<1>};
        part_table[2] = {test_init<2>, test_draw<2>};
        part_table[3] = {test_init<3>, test_draw<3>};
    }

    // The objects WinMain would have made, for tests that start past it.
    static void make_objects()
    {
        framework = new korvane();
        particles = new particle_system();
        music = new sound_track("quiradel.mp3", 2);
    }

    // Calls recorded since the given index, from the first one starting with prefix.
    static std::vector<std::string> calls_from(const std::string& prefix)
    {
        const auto& calls = fake::current().calls;
        const int start = fake::call_index(prefix);
        if (start < 0)
            return {};
        return {calls.begin() + start, calls.end()};
    }
};

} // namespace shell_test
