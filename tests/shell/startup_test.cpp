// The entry point on the fake backend: the start-up order, every failure exit,
// the fullscreen question, the dialog's cancel, and the way out through Escape.
#include "shell/win_main.h"
#include "tests/shell/shell_fixture.h"

#include <vector>

using shell_test::shell_fixture;

namespace {

// Both styles carry the two clip flags, which keep OpenGL drawing off sibling and child windows.
constexpr unsigned windowed_style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr unsigned fullscreen_style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

std::string window_call(DWORD ex_style, DWORD style, int width, int height)
{
    // Rebuilds the exact text the fake records, with the styles as decimal numbers and the
    // position at 0, 0, so a change to the fake's format has to be repeated here.
    return "CreateWindowExA(" + std::to_string(ex_style) + ", korvane, tolomiro::korvane, " +
           std::to_string(style) + ", 0, 0, " + std::to_string(width) + "x" +
           std::to_string(height) + ")";
}

// Escape as soon as the loop first finds the queue empty.
void press_escape_when_idle()
{
    fake::current().on_empty_queue = [] {
        // The hook removes itself first, so Escape is posted once and not on every later empty
        // queue.
        fake::current().on_empty_queue = nullptr;
        fake::post(WM_KEYDOWN, VK_ESCAPE);
    };
}

} // namespace

class startup : public shell_fixture {};

TEST_F(startup, confirmed_fullscreen_runs_every_step_in_order_and_gives_everything_back)
{
    // The queue is first empty just before the first step, so that step still runs and initialises
    // part 1. Escape is handled next, which is why the list below has "init 0" but no draw.
    press_escape_when_idle();
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);

    // The whole list is compared, so an added, missing or moved call fails the test. The size
    // 800x600 comes from the fixture's setup values. On the way out the rendering context is
    // released from the thread before it is deleted, and the device context goes back while its
    // window still exists.
    const std::vector<std::string> expected = {
        "DialogBoxParamA(101, null, 0)",
        "SendDlgItemMessageA(dialog, 1004, 241, 1)",
        "SendDlgItemMessageA(dialog, 1007, 241, 1)",
        "SendDlgItemMessageA(dialog, 1009, 241, 1)",
        "EnumDisplaySettingsA(4294967295)",
        "SetWindowPos(dialog, 447, 321, 100, 100, 1)",
        "EndDialog(dialog, 1)",
        "LoadIconA",
        "LoadCursorA",
        "RegisterClassA(korvane)",
        "ChangeDisplaySettingsA(800x600x16, 4)",
        "ShowCursor(FALSE)",
        window_call(WS_EX_APPWINDOW, fullscreen_style, 800, 600),
        "GetDC(window)",
        "ChoosePixelFormat(dc, 16, 16)",
        "SetPixelFormat(dc, 1)",
        "wglCreateContext(dc)",
        "wglMakeCurrent(dc, rc)",
        "ShowWindow(window, 5)",
        "SetForegroundWindow(window)",
        "SetFocus(window)",
        "init 0",
        "PostQuitMessage(0)",
        "ChangeDisplaySettingsA(null, 0)",
        "ShowCursor(TRUE)",
        "wglMakeCurrent(null, null)",
        "wglDeleteContext(rc)",
        "ReleaseDC(window, dc)",
        "DestroyWindow(window)",
    };
    EXPECT_EQ(fake::current().calls, expected);
    EXPECT_EQ(framework->width, 800);
    EXPECT_EQ(framework->fullscreen, 1);
    // ShowCursor works on a counter, so the one hide must be matched by exactly one show to come
    // back to 0.
    EXPECT_EQ(fake::current().cursor_count, 0);
    EXPECT_FALSE(fake::current().display_changed);
}

TEST_F(startup, the_window_class_and_the_pixel_format_are_the_ones_of_the_demo)
{
    // The literal pins the structure size that Windows expects in nSize, so a descriptor with a
    // different layout would be noticed.
    EXPECT_EQ(gl_pixel_format.nSize, 40);
    EXPECT_EQ(gl_pixel_format.nVersion, 1);
    EXPECT_EQ(gl_pixel_format.dwFlags, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER);
    EXPECT_EQ(gl_pixel_format.iPixelType, PFD_TYPE_RGBA);
    // The 16 colour bits agree with the 16-bit display mode requested for fullscreen, and with the
    // depth bits they are the pair seen in the recorded ChoosePixelFormat call.
    EXPECT_EQ(gl_pixel_format.cColorBits, 16);
    EXPECT_EQ(gl_pixel_format.cDepthBits, 16);
    EXPECT_EQ(gl_pixel_format.cStencilBits, 0);
    EXPECT_EQ(gl_pixel_format.cAlphaBits, 0);
    EXPECT_EQ(gl_pixel_format.cAccumBits, 0);
    EXPECT_EQ(gl_pixel_format.iLayerType, PFD_MAIN_PLANE);
}

TEST_F(startup, cancel_creates_no_window_and_leaves_the_display_alone)
{
    fake::current().dialog_viewer = [](HWND dialog) {
        // A size is picked before cancelling to show that an earlier choice has no effect on the
        // display once the dialog is cancelled.
        fake::send_command(dialog, id_1024x768);
        fake::send_command(dialog, IDCANCEL);
    };
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
    // The cancel is passed on through this global, and WinMain returns 0 before it registers the
    // window class.
    EXPECT_EQ(quit_requested, 1);
    EXPECT_FALSE(fake::called("RegisterClassA"));
    EXPECT_FALSE(fake::called("ChangeDisplaySettingsA"));
    EXPECT_FALSE(fake::called("CreateWindowExA"));
}

TEST_F(startup, windowed_choice_takes_the_windowed_styles_and_keeps_the_cursor)
{
    fake::current().dialog_viewer = [](HWND dialog) {
        fake::send_command(dialog, id_640x480);
        // The fixture starts with fullscreen on, so a single click on the box turns it off.
        fake::send_command(dialog, id_fullscreen);
        fake::send_command(dialog, IDOK);
    };
    press_escape_when_idle();
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_TRUE(fake::called(window_call(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, windowed_style, 640, 480)));
    EXPECT_FALSE(fake::called("ChangeDisplaySettingsA"));
    // The cursor is hidden for fullscreen only, so a windowed run must make no ShowCursor call at
    // all, not even a balanced pair.
    EXPECT_FALSE(fake::called("ShowCursor"));
}

TEST_F(startup, a_refused_mode_asks_and_yes_goes_windowed_at_the_chosen_size)
{
    // With no modes on offer the fake refuses the display change. No answer is queued for the
    // question that follows, and the run goes on as if yes had been chosen.
    fake::current().offered_modes.clear();
    press_escape_when_idle();
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);

    ASSERT_EQ(fake::current().message_boxes.size(), 1u);
    const auto& question = fake::current().message_boxes[0];
    EXPECT_EQ(question.caption, "Qosa GL");
    EXPECT_EQ(question.text, "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. "
                             "Use Windowed Mode Instead?");
    EXPECT_EQ(question.style, MB_YESNO | MB_ICONEXCLAMATION);
    // Accepting clears the flag on the framework, and the window styles, the cursor and the
    // shutdown all follow it. The size stays at the chosen 800x600.
    EXPECT_EQ(framework->fullscreen, 0);
    EXPECT_TRUE(fake::called(window_call(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, windowed_style, 800, 600)));
    EXPECT_FALSE(fake::called("ShowCursor"));
    // Windowed at shutdown: the display mode is not touched.
    EXPECT_FALSE(fake::called("ChangeDisplaySettingsA(null"));
}

TEST_F(startup, a_refused_mode_declined_closes_the_program)
{
    fake::current().offered_modes.clear();
    // Only the first box, the question, takes this answer. The second just announces the closing.
    // No Escape is needed, because the message loop is never reached.
    fake::current().message_box_answers = {IDNO};
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
    ASSERT_EQ(fake::current().message_boxes.size(), 2u);
    const auto& closing = fake::current().message_boxes[1];
    EXPECT_EQ(closing.text, "Program Will Now Close.");
    EXPECT_EQ(closing.caption, "ERROR");
    EXPECT_EQ(closing.style, MB_OK | MB_ICONSTOP);
    EXPECT_FALSE(fake::called("CreateWindowExA"));
}

TEST_F(startup, a_dialog_that_cannot_be_shown_starts_nothing)
{
    // Unlike a cancel, this is a failure of the dialog itself, so it is reported in a box before
    // WinMain returns 0.
    fake::fail("DialogBoxParamA");
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
    ASSERT_EQ(fake::current().message_boxes.size(), 1u);
    EXPECT_EQ(fake::current().message_boxes[0].caption, "ERROR");
    EXPECT_FALSE(fake::called("RegisterClassA"));
    EXPECT_FALSE(fake::called("CreateWindowExA"));
}

struct failure_case {
    // Name of the call to fail. It also becomes the test's name suffix, so it must be unique in
    // the list and hold only letters, digits and underscores, as GoogleTest requires.
    const char* failing;
    const char* text;
    std::vector<std::string> released;  // what shutdown gives back, in order
};

class startup_failure : public shell_fixture, public ::testing::WithParamInterface<failure_case> {};

TEST_P(startup_failure, shows_its_message_releases_what_exists_and_returns_0)
{
    const failure_case& c = GetParam();
    fake::current().dialog_viewer = [](HWND dialog) {
        fake::send_command(dialog, id_fullscreen);  // windowed: shutdown leaves the display alone
        fake::send_command(dialog, IDOK);
    };
    // Set before WinMain, so the start-up runs normally up to this call and stops there.
    fake::fail(c.failing);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);

    ASSERT_EQ(fake::current().message_boxes.size(), 1u);
    EXPECT_EQ(fake::current().message_boxes[0].text, c.text);
    EXPECT_EQ(fake::current().message_boxes[0].caption, "ERROR");
    EXPECT_EQ(fake::current().message_boxes[0].style, MB_OK | MB_ICONEXCLAMATION);

    std::vector<std::string> released;
    // Picks the release calls out of the full list in the order they were made. The prefix
    // "wglMakeCurrent(null" leaves out the start-up call that makes the context current.
    for (const std::string& call : fake::current().calls)
        for (const char* name : {"ReleaseDC", "DestroyWindow", "wglDeleteContext", "wglMakeCurrent(null"})
            if (call.rfind(name, 0) == 0)
                released.push_back(call);
    EXPECT_EQ(released, c.released);
    // No part may be initialised after a failed start-up step, as the message loop is not entered.
    EXPECT_FALSE(fake::called("init 0"));
}

// The release list grows with the steps already done: nothing before the window exists, the window
// alone when GetDC fails, and the device context followed by the window when ChoosePixelFormat
// fails.
INSTANTIATE_TEST_SUITE_P(
    every_step, startup_failure,
    ::testing::Values(
        failure_case{"RegisterClassA", "Failed To Register The Window Class.", {}},
        failure_case{"CreateWindowExA", "Window Creation Error.", {}},
        failure_case{"GetDC", "Can't Create A GL Device Context.", {"DestroyWindow(window)"}},
        failure_case{"ChoosePixelFormat", "Can't Find A Suitable PixelFormat.",
                     {"ReleaseDC(window, dc)", "DestroyWindow(window)"}},
        failure_case{"SetPixelFormat", "Can't Set The PixelFormat.",
                     {"ReleaseDC(window, dc)", "DestroyWindow(window)"}},
        failure_case{"wglCreateContext", "Can't Create A GL Rendering Context.",
                     {"ReleaseDC(window, dc)", "DestroyWindow(window)"}},
        failure_case{"wglMakeCurrent", "Can't Activate The GL Rendering Context.",
                     {"ReleaseDC(window, dc)", "DestroyWindow(window)"}}),
    [](const ::testing::TestParamInfo<failure_case>& test) { return std::string(test.param.failing); });

TEST_F(startup, closing_the_window_ends_the_loop_like_escape)
{
    // WM_CLOSE arrives once, at the first empty queue, and must lead to the same quit message and
    // window release as Escape does.
    fake::current().on_empty_queue = [] {
        fake::current().on_empty_queue = nullptr;
        fake::post(WM_CLOSE);
    };
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_TRUE(fake::called("PostQuitMessage(0)"));
    EXPECT_TRUE(fake::called("DestroyWindow(window)"));
}
