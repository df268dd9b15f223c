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

// From the time video starts a terminating signal is noted, not acted on:
// the process lives on until a loop ends it by that very signal, once the
// display mode is back.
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
            live::watch_signals();
            std::raise(c.number);
            if (live::signal_to_end_by() != c.number)
                std::exit(2);
            live::end_if_signalled();
            std::exit(3);
        },
        testing::KilledBySignal(c.number), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    interrupted, box_signal,
    testing::Values(signal_case{2, "^quiradel: ended by signal 2 \\(SIGINT\\)\n$"},
                    signal_case{15, "^quiradel: ended by signal 15 \\(SIGTERM\\)\n$"},
                    signal_case{1, "^quiradel: ended by signal 1 \\(SIGHUP\\)\n$"}));

sighandler_t handler_of(int number)
{
    struct sigaction now {};
    sigaction(number, nullptr, &now);
    return now.sa_handler;
}

// The status says which check failed.
int dispositions_while_watched()
{
    std::signal(SIGHUP, SIG_IGN);   // as under nohup
    live::end_if_signalled();       // nothing noted: goes on
    live::watch_signals();
    if (handler_of(SIGHUP) != SIG_IGN)
        return 2;
    if (handler_of(SIGINT) == SIG_DFL || handler_of(SIGTERM) == SIG_DFL)
        return 3;
    std::raise(SIGHUP);             // ignored, not noted
    if (live::signal_to_end_by() != 0)
        return 4;
    std::raise(SIGINT);
    std::raise(SIGTERM);            // the first one noted is the one that counts
    return live::signal_to_end_by() == SIGINT ? 0 : 5;
}

TEST(box_signal_watch, keeps_ignored_signals_ignored_and_the_first_noted)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(dispositions_while_watched()), testing::ExitedWithCode(0), "");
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
