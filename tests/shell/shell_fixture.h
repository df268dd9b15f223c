// A fresh fake process for each shell test: the fake backend reset, the
// process-wide values back at their start, and parts of the test's own in the
// sequencer's table that record every call in the fake's call list. The sound
// library's calls are copied into that list as they come, so that one list
// shows the order of the window, clock, sound and part calls.
#pragma once

#include "framework/korvane.h"
#include "music/sound_track.h"
#include "parts/part7/particle_system.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/fake_sound.h"
#include "shell/demo_step.h"
#include "shell/setup_dialog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace shell_test {

// What the test parts do: an initialisation that takes load_ms of the clock,
// draws that end their frame as the demo's parts do and return the results in
// order (0 once used up); each draw notes the elapsed time it was drawn at.
struct part_script {
    int init_result = 1;
    DWORD load_ms = 0;
    std::deque<int> draw_results;
    std::vector<int> drawn_at;
};

inline part_script scripts[4];

// How many of the sound library's calls are already in the call list.
inline std::size_t sound_calls_copied = 0;

inline void copy_sound_calls()
{
    const auto& sound = fake::sound_calls();
    for (; sound_calls_copied < sound.size(); ++sound_calls_copied)
        fake::current().calls.push_back(sound[sound_calls_copied]);
}

// A call of the test's own, after the sound calls made before it.
inline void record(const std::string& call)
{
    copy_sound_calls();
    fake::current().calls.push_back(call);
}

template <int index>
int test_init()
{
    record("init " + std::to_string(index));
    fake::current().clock += scripts[index].load_ms;
    return scripts[index].init_result;
}

template <int index>
int test_draw()
{
    record("draw " + std::to_string(index));
    scripts[index].drawn_at.push_back(framework->elapsed);
    framework->end_frame();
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
        sound_calls_copied = 0;
        fake::current().on_call = [](const std::string&) { copy_sound_calls(); };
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

    // Every call so far, the sound library's last ones included.
    static const std::vector<std::string>& calls()
    {
        copy_sound_calls();
        return fake::current().calls;
    }

    // Starts the call list afresh.
    static void forget_calls()
    {
        copy_sound_calls();
        fake::current().calls.clear();
    }

    // The calls that start with one of the prefixes, in order.
    static std::vector<std::string> calls_of(std::initializer_list<const char*> prefixes)
    {
        std::vector<std::string> kept;
        for (const std::string& call : calls())
            for (const char* prefix : prefixes)
                if (call.rfind(prefix, 0) == 0) {
                    kept.push_back(call);
                    break;
                }
        return kept;
    }
};

} // namespace shell_test
