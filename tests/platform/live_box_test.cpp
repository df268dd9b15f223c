// The live backend's message boxes where a user meets them without a window:
// the stderr lines (the demo's words, the cause under them), what SIGINT and
// SIGTERM do while a box is up, and the status when the X server goes away.
// Each case runs in a child of its own: the signal dispositions and the video
// state are the process's.
#include "platform/common/failure_cause.h"
#include "platform/live/box_signals.h"
#include "platform/live/sdl_video.h"
#include "platform/win32_window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace {

void no_display()
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
}

TEST(live_box_death, the_cause_is_written_under_the_box_once)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            no_display();
            note_failure_cause("quiradel: cannot read the music \"quiradel.mp3\": no such file");
            // With no display the box is only written, and answers as its default button.
            if (MessageBoxA(nullptr, "File not found", "ERROR!", MB_OK | MB_ICONSTOP) != IDOK)
                std::exit(2);
            if (MessageBoxA(nullptr, "Program Will Now Close.", "ERROR", MB_OK) != IDOK)
                std::exit(3);
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        // The second box has no cause of its own: nothing under its line.
        "^ERROR!: File not found\nquiradel: cannot read the music \"quiradel.mp3\": no such file\n"
        "quiradel: no display \\(is DISPLAY or WAYLAND_DISPLAY set\\?\\)\n"
        "ERROR: Program Will Now Close.\n$");
}

TEST(live_box_death, a_question_with_no_display_answers_yes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            no_display();
            std::exit(MessageBoxA(nullptr, "Fullscreen?", "Qosa GL", MB_YESNO) == IDYES ? 0 : 2);
        },
        testing::ExitedWithCode(0), "^Qosa GL: Fullscreen\\?\n");
}

// While a box is up a signal is noted, not acted on: the process lives on
// until the box's loop ends it by that very signal.
struct signal_case {
    int number;
    const char* line;
};

std::ostream& operator<<(std::ostream& out, const signal_case& c)
{
    return out << "signal " << c.number;
}

class box_signal : public testing::TestWithParam<signal_case> {};

TEST_P(box_signal, is_noted_while_the_box_is_up_and_ends_the_process_by_itself)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const signal_case c = GetParam();
    EXPECT_EXIT(
        {
            live::signal_watch watch;
            std::raise(c.number);
            if (live::signal_to_end_by() != c.number)
                std::exit(2);
            live::end_by_signal(c.number);
        },
        testing::KilledBySignal(c.number), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    interrupted, box_signal,
    testing::Values(signal_case{2, "quiradel: ended by signal 2 while a message box was up\n"},
                    signal_case{15, "quiradel: ended by signal 15 while a message box was up\n"}));

void elsewhere(int) {}

sighandler_t handler_of(int number)
{
    struct sigaction now {};
    sigaction(number, nullptr, &now);
    return now.sa_handler;
}

// The status says which check failed.
int handlers_around_a_box()
{
    std::signal(SIGINT, elsewhere);
    std::signal(SIGTERM, SIG_IGN);
    {
        live::signal_watch watch;
        if (handler_of(SIGTERM) == SIG_IGN || handler_of(SIGTERM) == SIG_DFL)
            return 2;
    }
    if (live::signal_to_end_by() != 0)
        return 3;
    if (handler_of(SIGINT) != elsewhere)
        return 4;
    if (handler_of(SIGTERM) != SIG_IGN)
        return 5;
    // A new box starts with nothing noted, though the last one saw a signal.
    {
        live::signal_watch seen;
        std::raise(SIGINT);
    }
    live::signal_watch next;
    return live::signal_to_end_by() == 0 ? 0 : 6;
}

TEST(box_signal_watch, gives_the_handlers_back_when_the_box_goes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(handlers_around_a_box()), testing::ExitedWithCode(0), "");
}

TEST(display_lost_death, ends_at_once_with_status_1_and_says_why)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit handlers that would wait on the dead connection never run.
    EXPECT_EXIT(
        {
            std::atexit([] { std::fputs("an exit handler ran\n", stderr); });
            live::display_lost(nullptr);
        },
        testing::ExitedWithCode(1), "^quiradel: lost the display \\(the X server went away\\)\n$");
}

} // namespace
