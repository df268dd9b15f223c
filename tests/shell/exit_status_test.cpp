// The demo's exit status for every way a run can end, on the fake backend:
// 0 where the demo ends as the viewer meant (Escape, the window closed, "Huh?",
// the closing message, declining the windowed mode), 1 after every error box.
#include "shell/win_main.h"
#include "tests/shell/shell_fixture.h"

#include "platform/fake/fake_sound.h"

#include <functional>
#include <ostream>

using shell_test::scripts;
using shell_test::shell_fixture;

namespace {

struct ending {
    const char* name;
    std::function<void()> arrange;
    UINT status;
    const char* last_box;   // text of the last message box, "" for none
};

void PrintTo(const ending& e, std::ostream* out)
{
    *out << e.name;
}

void windowed()
{
    fake::current().dialog_viewer = [](HWND dialog) {
        fake::send_command(dialog, id_fullscreen);
        fake::send_command(dialog, IDOK);
    };
}

void when_idle(UINT message, WPARAM wparam = 0)
{
    fake::current().on_empty_queue = [message, wparam] {
        fake::current().on_empty_queue = nullptr;
        fake::post(message, wparam);
    };
}

// Plays the whole run: WinMain's return, or the process's end inside it.
UINT run_to_the_end()
{
    try {
        return static_cast<UINT>(WinMain(nullptr, nullptr, nullptr, 0));
    } catch (const fake::process_exit& exit) {
        return exit.code;
    }
}

const ending endings[] = {
    {"escape", [] { windowed(); when_idle(WM_KEYDOWN, VK_ESCAPE); }, 0, ""},
    {"window_closed", [] { windowed(); when_idle(WM_CLOSE); }, 0, ""},
    {"huh", [] {
         fake::current().dialog_viewer = [](HWND dialog) { fake::send_command(dialog, IDCANCEL); };
     }, 0, ""},
    {"closing_message", [] {
         windowed();
         for (auto& script : scripts)
             script.draw_results = {1};
     }, 0, "not final ;)"},
    {"windowed_mode_declined", [] {
         fake::current().offered_modes.clear();
         fake::current().message_box_answers = {IDNO};
     }, 0, "Program Will Now Close."},
    {"question_closed", [] {
         // A closed question box is not a Yes.
         fake::current().offered_modes.clear();
         fake::current().message_box_answers = {IDCANCEL};
     }, 0, "Program Will Now Close."},
    {"no_sound_device", [] { fake::fail_sound("FSOUND_Init", 3); }, 1,
     "Error initializing output device."},
    {"no_music_file", [] { fake::fail_sound("FSOUND_Stream_OpenMpeg", 9); }, 1, "File not found"},
    {"music_will_not_play", [] {
         windowed();
         fake::fail_sound("FSOUND_Stream_Play", 5);
     }, 1, "sound init error"},
    {"no_dialog", [] { fake::fail("DialogBoxParamA"); }, 1, "The setup dialog could not be shown."},
    {"no_window_class", [] { windowed(); fake::fail("RegisterClassA"); }, 1,
     "Failed To Register The Window Class."},
    {"no_window", [] { windowed(); fake::fail("CreateWindowExA"); }, 1, "Window Creation Error."},
    {"no_context", [] { windowed(); fake::fail("wglCreateContext"); }, 1,
     "Can't Create A GL Rendering Context."},
    {"part_3_will_not_load", [] {
         windowed();
         scripts[0].draw_results = {1};
         scripts[1].init_result = 0;
     }, 1, "error init part 3"},
};

class exit_status : public shell_fixture, public ::testing::WithParamInterface<ending> {};

} // namespace

TEST_P(exit_status, is_0_only_where_the_demo_ends_as_meant)
{
    const ending& e = GetParam();
    e.arrange();
    EXPECT_EQ(run_to_the_end(), e.status);
    const auto& boxes = fake::current().message_boxes;
    EXPECT_EQ(boxes.empty() ? std::string() : boxes.back().text, e.last_box);
}

INSTANTIATE_TEST_SUITE_P(every_ending, exit_status, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<ending>& test) {
                             return std::string(test.param.name);
                         });
