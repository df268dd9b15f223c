// The demo window's procedure, message by message.
#include "shell/win_main.h"
#include "tests/shell/shell_fixture.h"

using shell_test::shell_fixture;

namespace {

// A row with both flags false is a message the procedure deals with itself: it returns 0, posts no
// quit and does not call the default procedure. No row sets both flags.
struct message_case {
    const char* name;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    bool quits;          // posts WM_QUIT
    bool to_default;     // passed on to DefWindowProcA
};

// The rows for SC_SCREENSAVE and SC_SCREENSAVE | 2 (0xF140 and 0xF142) pin down that the command
// is compared as a whole: only the exact value is swallowed, the other goes to the default
// procedure.
const message_case message_cases[] = {
    {"create", WM_CREATE, 0, 0, false, false},
    {"destroy_posts_no_quit", WM_DESTROY, 0, 0, false, false},
    {"activate", WM_ACTIVATE, WA_ACTIVE, 0, false, false},
    {"close", WM_CLOSE, 0, 0, true, false},
    {"escape", WM_KEYDOWN, VK_ESCAPE, 0, true, false},
    {"other_key", WM_KEYDOWN, 'A', 0, false, false},
    {"return_key", WM_KEYDOWN, VK_RETURN, 0, false, false},
    {"screen_saver", WM_SYSCOMMAND, SC_SCREENSAVE, 0, false, false},
    {"monitor_power", WM_SYSCOMMAND, SC_MONITORPOWER, 2, false, false},
    {"other_system_command", WM_SYSCOMMAND, SC_CLOSE, 0, false, true},
    {"screen_saver_with_extra_bits", WM_SYSCOMMAND, SC_SCREENSAVE | 2, 0, false, true},
    {"alt_enter", WM_SYSKEYDOWN, VK_RETURN, 1 << 29, false, true},
    {"key_up", WM_KEYUP, VK_ESCAPE, 0, false, true},
};

void PrintTo(const message_case& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace

class window_procedure : public shell_fixture, public ::testing::WithParamInterface<message_case> {};

TEST_P(window_procedure, handles_its_message)
{
    const message_case& c = GetParam();
    framework = new korvane();
    // Any value but 0 will do: it tells a result passed on from the default procedure apart from
    // the 0 of a handled message.
    constexpr LRESULT default_result = 0x5EED;
    fake::current().default_result = default_result;
    EXPECT_EQ(window_proc(nullptr, c.message, c.wparam, c.lparam), c.to_default ? default_result : 0);
    EXPECT_EQ(fake::called("PostQuitMessage(0)"), c.quits);
    // The default procedure gets the message as it came, and its result is passed on.
    const std::string default_call =
        "DefWindowProcA(" + std::to_string(c.message) + ", " + std::to_string(c.wparam) + ")";
    // The bare name shows whether the default procedure was called at all, the full text whether
    // it got the same message and wparam.
    EXPECT_EQ(fake::called("DefWindowProcA"), c.to_default);
    EXPECT_EQ(fake::called(default_call), c.to_default) << default_call;
}

INSTANTIATE_TEST_SUITE_P(table, window_procedure, ::testing::ValuesIn(message_cases),
                         [](const ::testing::TestParamInfo<message_case>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(shell_fixture, a_size_message_resizes_the_framework_but_never_to_a_height_of_0)
{
    framework = new korvane();
    // MAKELPARAM puts the width in the low word and the height in the high word. The three
    // messages build on each other: 792x573 is taken, the 0x0 of minimizing leaves it as it was,
    // and 1024x740 shows that later sizes are still followed.
    window_proc(nullptr, WM_SIZE, SIZE_RESTORED, MAKELPARAM(792, 573));
    EXPECT_EQ(framework->width, 792);
    EXPECT_EQ(framework->height, 573);
    window_proc(nullptr, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    EXPECT_EQ(framework->width, 792);
    EXPECT_EQ(framework->height, 573);
    window_proc(nullptr, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1024, 740));
    EXPECT_EQ(framework->width, 1024);
    EXPECT_EQ(framework->height, 740);
}
