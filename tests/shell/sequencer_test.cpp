// The part sequencer: its transitions, its messages and its clock restarts.
#include "platform/fake/fake_sound.h"
#include "shell/fatal_error.h"
#include "tests/shell/shell_fixture.h"

using shell_test::scripts;
using shell_test::shell_fixture;

namespace {

// Runs demo_step until the process "ends"; returns the text of the last box.
std::string step_until_exit(int limit = 100)
{
    try {
        // The fake ends the process by throwing process_exit, which lands in the catch below. The
        // limit keeps a sequencer that never exits from hanging the test.
        for (int i = 0; i < limit; ++i)
            demo_step();
    } catch (const fake::process_exit& exit) {
        EXPECT_EQ(exit.code, 0u);
        const auto& boxes = fake::current().message_boxes;
        return boxes.empty() ? "(no box)" : boxes.back().text;
    }
    return "(still running)";
}

} // namespace

class sequencer : public shell_fixture {
protected:
    void SetUp() override
    {
        // The base resets the fake and the globals, so it has to run before the objects are made.
        // Clearing the call list last leaves only what the test's own steps record.
        shell_fixture::SetUp();
        make_objects();
        fake::current().calls.clear();
    }
};

TEST_F(sequencer, plays_the_four_parts_in_order_then_says_not_final)
{
    for (auto& script : scripts)
        script.draw_results = {0, 2, 1};
    EXPECT_EQ(step_until_exit(), "not final ;)");

    const auto& box = fake::current().message_boxes.back();
    EXPECT_EQ(box.caption, "ERROR!");
    EXPECT_EQ(box.style, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);

    std::vector<std::string> parts;
    for (const std::string& call : fake::current().calls)
        if (call.rfind("init", 0) == 0 || call.rfind("draw", 0) == 0)
            parts.push_back(call);
    EXPECT_EQ(parts, (std::vector<std::string>{
                         "init 0", "draw 0", "draw 0", "draw 0",
                         "init 1", "draw 1", "draw 1", "draw 1",
                         "init 2", "draw 2", "draw 2", "draw 2",
                         "init 3", "draw 3", "draw 3", "draw 3"}));
}

TEST_F(sequencer, the_first_call_draws_nothing_and_a_result_of_2_keeps_the_part_running)
{
    // The first step only initialises, and the four that follow use up these four results. None of
    // them is 1, so the state stays at part 1, even for the negative one.
    scripts[0].draw_results = {2, 2, -1, 0};
    demo_step();
    EXPECT_EQ(demo_state, 1);
    EXPECT_FALSE(fake::called("draw"));
    for (int i = 0; i < 4; ++i)
        demo_step();
    EXPECT_EQ(demo_state, 1);
    EXPECT_FALSE(fake::called("init 1"));
}

TEST_F(sequencer, the_clock_restarts_after_each_initialisation_but_not_after_part_7)
{
    fake::current().clock = 1000;
    scripts[0].draw_results = {1};
    scripts[1].draw_results = {1};
    scripts[2].draw_results = {1};
    scripts[3].draw_results = {1};
    // This replaces the entry the fixture installed; the next SetUp puts it back. Moving the clock
    // inside the initialisation shows whether the restart comes before or after loading: 61000 +
    // 250 must give 61250.
    part_table[1].init = [] {
        fake::current().clock += 250;  // part 3 takes a while to load
        return 1;
    };

    demo_step();
    EXPECT_EQ(framework->start_time, 1000u);
    fake::current().clock = 61000;
    demo_step();  // part 1 ends, part 3 loads until 61250
    EXPECT_EQ(demo_state, 3);
    EXPECT_EQ(framework->start_time, 61250u);
    EXPECT_EQ(framework->elapsed, 0);
    // Two steps end part 3 and then part 6, which leaves part 7 initialised and the state at 7.
    demo_step();
    demo_step();
    EXPECT_EQ(demo_state, 7);
    // The clock has to move before part 7 ends, otherwise a restart would store the same 61250 and
    // go unnoticed.
    fake::current().clock = 90000;
    const DWORD part7_start = framework->start_time;
    demo_step();  // part 7 ends
    EXPECT_EQ(demo_state, 8);
    EXPECT_EQ(framework->start_time, part7_start);
    EXPECT_EQ(step_until_exit(1), "not final ;)");
}

struct init_failure {
    // Index into scripts and part_table, not a part number: entry 2 is part 6.
    int failing_entry;
    const char* text;
};

class sequencer_failure : public sequencer, public ::testing::WithParamInterface<init_failure> {};

TEST_P(sequencer_failure, ends_with_the_part_s_message)
{
    const init_failure& c = GetParam();
    // Every part ends on its first frame, so the sequence soon reaches the failing entry, whose
    // init result of 0 is what counts as failure.
    for (auto& script : scripts)
        script.draw_results = {1};
    scripts[c.failing_entry].init_result = 0;
    EXPECT_EQ(step_until_exit(), c.text);
    EXPECT_EQ(fake::current().message_boxes.size(), 1u);
    for (int later = c.failing_entry + 1; later < 4; ++later)
        EXPECT_FALSE(fake::called("init " + std::to_string(later)));
}

INSTANTIATE_TEST_SUITE_P(each_part, sequencer_failure,
                         ::testing::Values(init_failure{0, "error init part 1"},
                                           init_failure{1, "error init part 3"},
                                           init_failure{2, "error init part 6"},
                                           init_failure{3, "error init part 7"}));

TEST_F(sequencer, a_state_outside_the_table_does_nothing)
{
    // The states in use are 0 before the start, then 1, 3, 6 and 7 for the parts and 8 for the
    // end. These values fall in the gaps or beyond either end, and the state must be left as it
    // was.
    for (int state : {2, 4, 5, -1, 9}) {
        demo_state = state;
        demo_step();
        EXPECT_EQ(demo_state, state);
    }
    EXPECT_FALSE(fake::called("init"));
    EXPECT_FALSE(fake::called("draw"));
}

TEST_F(sequencer, fatal_error_shows_a_system_modal_box_and_exits_with_0)
{
    try {
        fatal_error("some text");
        // Reached only if the call returns, in which case the catch block and its check would be
        // skipped silently.
        FAIL() << "fatal_error returned";
    } catch (const fake::process_exit& exit) {
        EXPECT_EQ(exit.code, 0u);
    }
    ASSERT_EQ(fake::current().message_boxes.size(), 1u);
    EXPECT_EQ(fake::current().message_boxes[0].text, "some text");
    EXPECT_EQ(fake::current().message_boxes[0].caption, "ERROR!");
    // The exit is immediate: neither the window nor the display mode goes through the shutdown
    // that WinMain performs.
    EXPECT_FALSE(fake::called("DestroyWindow"));
    EXPECT_FALSE(fake::called("ChangeDisplaySettingsA"));
}

TEST_F(sequencer, music_that_will_not_start_ends_the_demo_after_part_1_is_ready)
{
    // The music starts after part 1 has initialised and before its first frame, so a failure here
    // leaves "init 0" recorded but no draw.
    fake::fail("FSOUND_Stream_Play");
    EXPECT_EQ(step_until_exit(), "sound init error");
    EXPECT_TRUE(fake::called("init 0"));
    EXPECT_FALSE(fake::called("draw 0"));
}

TEST_F(sequencer, the_music_starts_once_just_before_part_1_s_clock)
{
    scripts[0].draw_results = {0, 0, 0};
    // One step to initialise and three to draw; a start repeated on each frame would be counted
    // more than once.
    for (int i = 0; i < 4; ++i)
        demo_step();
    int plays = 0;
    for (const std::string& call : fake::sound_calls())
        plays += call.rfind("FSOUND_Stream_Play", 0) == 0;
    EXPECT_EQ(plays, 1);
}
