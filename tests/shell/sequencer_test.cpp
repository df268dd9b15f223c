// The part sequencer: its transitions, its messages, the music's start and
// the clock restarts that give each part its own time.
#include "platform/fatal_error.h"
#include "tests/shell/shell_fixture.h"

using shell_test::scripts;
using shell_test::shell_fixture;

namespace {

// Runs demo_step until the process "ends"; returns the text of the last box.
std::string step_until_exit(int limit = 100)
{
    try {
        for (int i = 0; i < limit; ++i)
            demo_step();
    } catch (const fake::process_exit& exit) {
        const auto& boxes = fake::current().message_boxes;
        const std::string text = boxes.empty() ? "(no box)" : boxes.back().text;
        // Only the closing message ends the demo as meant.
        EXPECT_EQ(exit.code, text == "not final ;)" ? 0u : 1u) << text;
        return text;
    }
    return "(still running)";
}

} // namespace

class sequencer : public shell_fixture {
protected:
    void SetUp() override
    {
        shell_fixture::SetUp();
        make_objects();
        forget_calls();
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

    EXPECT_EQ(calls_of({"init", "draw"}), (std::vector<std::string>{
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

TEST_F(sequencer, part_1_is_ready_then_the_music_starts_then_the_clock)
{
    demo_step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"init 0", "FSOUND_Stream_Play(-1, stream)", "timeGetTime"}));
}

TEST_F(sequencer, the_music_is_started_once_in_a_whole_run)
{
    for (auto& script : scripts)
        script.draw_results = {0, 1};
    EXPECT_EQ(step_until_exit(), "not final ;)");
    EXPECT_EQ(calls_of({"FSOUND_Stream_Play"}).size(), 1u);
}

// One call of demo_step each: the clock when it is made, what it leaves.
struct timed_call {
    DWORD clock;
    int state;          // demo_state after the call
    DWORD start_time;   // the framework's clock start after the call
    int drawn_at;       // elapsed that the call's frame was drawn at; -1: no frame
};

// Parts load for 100, 250, 300 and 350 ms, and each ends at its second frame.
// Every part's clock starts once it is loaded, so its first frame is drawn at
// 0; part 7's end restarts nothing.
const timed_call whole_run[] = {
    {1000, 1, 1100, -1},        // part 1 loads until 1100; no frame yet
    {1116, 1, 1100, 0},
    {61200, 3, 61450, 16},      // part 1 ends; part 3 loads until 61450
    {61470, 3, 61450, 0},
    {85500, 6, 85800, 20},
    {85830, 6, 85800, 0},
    {105900, 7, 106250, 30},
    {106290, 7, 106250, 0},
    {126300, 8, 106250, 40},    // part 7 ends
};

TEST_F(sequencer, each_part_changes_when_its_frame_says_so_and_starts_its_clock_once_loaded)
{
    const DWORD load_ms[4] = {100, 250, 300, 350};
    for (int part = 0; part < 4; ++part) {
        scripts[part].load_ms = load_ms[part];
        scripts[part].draw_results = {0, 1};
    }
    std::vector<int> drawn_at;
    for (const timed_call& call : whole_run) {
        SCOPED_TRACE(call.clock);
        fake::current().clock = call.clock;
        demo_step();
        EXPECT_EQ(demo_state, call.state);
        EXPECT_EQ(framework->start_time, call.start_time);
        if (call.drawn_at >= 0)
            drawn_at.push_back(call.drawn_at);
    }
    std::vector<int> seen;
    for (const auto& script : scripts)
        seen.insert(seen.end(), script.drawn_at.begin(), script.drawn_at.end());
    EXPECT_EQ(seen, drawn_at);
    EXPECT_EQ(step_until_exit(1), "not final ;)");
}

struct init_failure {
    // Index into scripts and part_table, not a part number: entry 2 is part 6.
    int failing_entry;
    const char* text;
};

void PrintTo(const init_failure& c, std::ostream* out)
{
    *out << c.text;
}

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

TEST_F(sequencer, fatal_error_shows_a_system_modal_box_and_exits_with_1)
{
    try {
        fatal_error("some text");
        FAIL() << "fatal_error returned";
    } catch (const fake::process_exit& exit) {
        EXPECT_EQ(exit.code, 1u);
    }
    ASSERT_EQ(fake::current().message_boxes.size(), 1u);
    EXPECT_EQ(fake::current().message_boxes[0].text, "some text");
    EXPECT_EQ(fake::current().message_boxes[0].caption, "ERROR!");
    EXPECT_EQ(fake::current().message_boxes[0].style, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
    EXPECT_EQ(fake::current().message_boxes[0].owner, nullptr);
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
