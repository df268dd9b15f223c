// The entry point on the fake backend: the start-up order, every field of what
// it asks for (dialog, window class, display mode, window, pixel format), the
// modes it can end up in, every failure exit, the dialog's cancel, and the way
// out through Escape or the close box.
#include "shell/win_main.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/win32_fields.h"

#include "framework/korvane.h"

#include <deque>
#include <vector>

using shell_test::all_zero;
using shell_test::fields;
using shell_test::shell_fixture;

namespace {

// The two pairs of styles tell the modes apart: a bare popup for fullscreen, a framed window with
// a caption otherwise. The clip styles are in both, since Win32 asks for them on a window that
// OpenGL draws to.
constexpr DWORD fullscreen_ex_style = WS_EX_APPWINDOW;
constexpr DWORD fullscreen_style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD windowed_ex_style = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
constexpr DWORD windowed_style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// A handle of the program's own that the fake never looks into.
int program_instance;
// The address of a real object is not null, so a test that passes it to WinMain can tell an
// instance that was handed on from a field left empty.
HINSTANCE const program = reinterpret_cast<HINSTANCE>(&program_instance);

// Builds the text the fake records for the window's creation, with the styles as unsigned
// decimals. Fullscreen at 800 by 600 gives "CreateWindowExA(262144, korvane, tolomiro::korvane,
// 2248146944, 0, 0, 800x600)", from 0x40000 and 0x86000000.
std::string window_call(DWORD ex_style, DWORD style, int width, int height)
{
    return "CreateWindowExA(" + std::to_string(ex_style) + ", korvane, tolomiro::korvane, " +
           std::to_string(style) + ", 0, 0, " + std::to_string(width) + "x" +
           std::to_string(height) + ")";
}

// Escape as soon as the loop first finds the queue empty.
void press_escape_when_idle()
{
    // The hook takes itself out before it posts, so the key comes once. The idle pass that
    // triggered it still runs to its end, which is why "init 0" and the start of the music stand
    // before the key's TranslateMessage in the full call list.
    fake::current().on_empty_queue = [] {
        fake::current().on_empty_queue = nullptr;
        fake::post(WM_KEYDOWN, VK_ESCAPE);
    };
}

// Plays the user of the setup dialog: once the dialog is up, it gets one command for each id, in
// the order given. It has to be called before WinMain, and the callers end their list with IDOK or
// IDCANCEL to close the dialog.
void click(std::vector<int> clicks)
{
    // The list is captured by value because the viewer runs later, inside WinMain, when this
    // function's parameter is gone.
    fake::current().dialog_viewer = [clicks](HWND dialog) {
        for (int id : clicks)
            fake::send_command(dialog, id);
    };
}

// The mode asked for in fullscreen: all bytes zero but these.
DEVMODEA fullscreen_mode(DWORD width, DWORD height)
{
    // Starting from zero bytes makes the comparison cover the untouched fields too: a refresh rate
    // or a device name set by the program would show up as a mismatch.
    DEVMODEA mode = all_zero<DEVMODEA>();
    // A literal number, not a sizeof, so the expected value stays put even if the structure's
    // declaration changes.
    mode.dmSize = 148;
    // These flags tell Windows which members to read. The refresh rate is not among them, so its
    // zero asks for nothing.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmBitsPerPel = 16;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    return mode;
}

} // namespace

class startup : public shell_fixture {};

TEST_F(startup, confirmed_fullscreen_runs_every_step_in_order_and_gives_everything_back)
{
    // WinMain returns only after its loop and the shutdown, so whatever drives the run has to be
    // set up first, and every check below reads the records it left behind.
    press_escape_when_idle();
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);

    // The whole call list is compared, so an extra, missing or swapped call fails the test. There
    // is no "draw 0", because Escape is handled on the pass after part 1's initialisation. On the
    // way out the order matters: the context is unbound before it is deleted, and the device
    // context is released while its window still exists.
    const std::vector<std::string> expected = {
        "timeGetTime",  // the framework's clock starts
        "timeGetTime",
        "FSOUND_Init(44100, 32, 0)",  // the music is opened before anything is shown
        "FSOUND_Stream_OpenMpeg(quiradel.mp3, 43)",
        "DialogBoxParamA(101, null, 0)",
        "SendDlgItemMessageA(dialog, 1004, 241, 1)",
        "SendDlgItemMessageA(dialog, 1007, 241, 1)",
        "SendDlgItemMessageA(dialog, 1009, 241, 1)",
        "EnumDisplaySettingsA(4294967295)",
        "SetWindowPos(dialog, 447, 321, 100, 100, 1)",
        "EndDialog(dialog, 1)",
        "LoadIconA(null, 32512)",
        "LoadCursorA(null, 32512)",
        "RegisterClassA(korvane)",
        "ChangeDisplaySettingsA(800x600x16, 4)",
        "ShowCursor(FALSE)",
        window_call(fullscreen_ex_style, fullscreen_style, 800, 600),
        "GetDC(window)",
        "ChoosePixelFormat(dc, 16, 16)",
        "SetPixelFormat(dc, 1)",
        "wglCreateContext(dc)",
        "wglMakeCurrent(dc, rc)",
        "ShowWindow(window, 5)",
        "SetForegroundWindow(window)",
        "SetFocus(window)",
        // The queue is empty: part 1 gets ready, the music starts, the clock restarts.
        "init 0",
        "FSOUND_Stream_Play(-1, stream)",
        "timeGetTime",
        "TranslateMessage(256, 27)",
        "DispatchMessageA(256, 27)",
        "PostQuitMessage(0)",
        "ChangeDisplaySettingsA(null, 0)",
        "ShowCursor(TRUE)",
        "wglMakeCurrent(null, null)",
        "wglDeleteContext(rc)",
        "ReleaseDC(window, dc)",
        "DestroyWindow(window)",
    };
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(framework->width, 800);
    EXPECT_EQ(framework->fullscreen, 1);
    // ShowCursor moves a counter, not a switch: FALSE takes it from 0 to -1 and TRUE brings it
    // back to 0. A second hide without its show would leave the cursor invisible.
    EXPECT_EQ(fake::current().cursor_count, 0);
    EXPECT_FALSE(fake::current().display_changed);
}

TEST_F(startup, the_dialog_and_the_window_class_get_every_field_of_the_demo)
{
    press_escape_when_idle();
    EXPECT_EQ(WinMain(program, nullptr, nullptr, 0), 0);

    ASSERT_EQ(fake::current().dialog_boxes.size(), 1u);
    const fake::dialog_box_record& dialog = fake::current().dialog_boxes[0];
    EXPECT_EQ(dialog.instance, program);
    // The template's name is a number packed into a pointer, so it is compared as a pointer. A
    // string comparison would read memory at address 101. The same holds for the stock icon and
    // cursor names below.
    EXPECT_EQ(dialog.template_name, MAKEINTRESOURCEA(101));
    EXPECT_EQ(dialog.owner, nullptr);
    EXPECT_EQ(dialog.procedure, &setup_dialog_proc);
    EXPECT_EQ(dialog.param, 0);

    // The stock icon and arrow, from no instance.
    ASSERT_EQ(fake::current().icon_loads.size(), 1u);
    EXPECT_EQ(fake::current().icon_loads[0].instance, nullptr);
    EXPECT_EQ(fake::current().icon_loads[0].name, IDI_APPLICATION);
    ASSERT_EQ(fake::current().cursor_loads.size(), 1u);
    EXPECT_EQ(fake::current().cursor_loads[0].instance, nullptr);
    EXPECT_EQ(fake::current().cursor_loads[0].name, IDC_ARROW);

    ASSERT_EQ(fake::current().registered_classes.size(), 1u);
    const WNDCLASSA& c = fake::current().registered_classes[0];
    // CS_OWNDC gives the window a device context of its own, so the pixel format and the GL
    // context stay with the same one for the window's whole life.
    EXPECT_EQ(c.style, CS_HREDRAW | CS_VREDRAW | CS_OWNDC);
    EXPECT_EQ(c.lpfnWndProc, &window_proc);
    EXPECT_EQ(c.cbClsExtra, 0);
    EXPECT_EQ(c.cbWndExtra, 0);
    EXPECT_EQ(c.hInstance, program);
    EXPECT_EQ(c.hIcon, fake::loaded_icon());
    EXPECT_EQ(c.hCursor, fake::loaded_cursor());
    // With no background brush Windows does not erase the window, which leaves its surface to the
    // GL drawing.
    EXPECT_EQ(c.hbrBackground, nullptr);
    EXPECT_EQ(c.lpszMenuName, nullptr);
    EXPECT_STREQ(c.lpszClassName, "korvane");
}

TEST_F(startup, the_pixel_format_is_chosen_and_set_with_every_field_of_the_demo)
{
    // Any number but the 1 seen in the full call list will do: with 7, a program that passed a
    // fixed 1 to SetPixelFormat would fail here.
    fake::current().chosen_format = 7;
    press_escape_when_idle();
    EXPECT_EQ(WinMain(program, nullptr, nullptr, 0), 0);

    // The zeroed start leaves the colour shifts, alpha, accumulation and stencil fields at 0, so
    // the program has to leave them at 0 as well. PFD_TYPE_RGBA and PFD_MAIN_PLANE are 0
    // themselves and are written out only to be read.
    PIXELFORMATDESCRIPTOR expected = all_zero<PIXELFORMATDESCRIPTOR>();
    expected.nSize = 40;
    expected.nVersion = 1;
    expected.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    expected.iPixelType = PFD_TYPE_RGBA;
    expected.cColorBits = 16;
    expected.cDepthBits = 16;
    expected.iLayerType = PFD_MAIN_PLANE;

    const auto& given = fake::current().pixel_formats;
    // One record for each of the two calls. The ASSERT stops the test before the indexing below
    // could run past a shorter list.
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0].call, "ChoosePixelFormat");
    EXPECT_EQ(fields(given[0].descriptor), fields(expected));
    EXPECT_EQ(given[1].call, "SetPixelFormat");
    EXPECT_EQ(given[1].format, 7);  // the one ChoosePixelFormat chose
    EXPECT_EQ(fields(given[1].descriptor), fields(expected));
}

// What a message box should have shown. The comparison also requires that the box had no owner
// window. The operator is a member, so the expected box is written on the left.
struct expected_box {
    std::string caption;
    std::string text;
    UINT style;
    bool operator==(const fake::message_box_record& box) const
    {
        return box.caption == caption && box.text == text && box.style == style && !box.owner;
    }
};

const expected_box mode_question{
    "Qosa GL",
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?",
    MB_YESNO | MB_ICONEXCLAMATION};
// MB_OK leaves no choice, so the case that ends in this box scripts a single answer, the IDNO to
// the mode question before it.
const expected_box closing{"ERROR", "Program Will Now Close.", MB_OK | MB_ICONSTOP};

// One row of the mode table. Rows are filled by position, and swapping the neighbouring bools or
// sizes still compiles, so check a new row against this order. The name becomes part of the test's
// name and may hold only letters, digits and underscores.
struct mode_case {
    const char* name;
    std::vector<int> clicks;
    bool mode_refused;            // the display takes no mode at all
    std::deque<int> answers;      // to the message boxes
    DWORD asked_width, asked_height;  // the fullscreen mode asked for; 0: none
    bool window;                  // a window is made
    bool fullscreen;              // the framework's mode; a window in it has no cursor
    int width, height;            // the framework's size and the window's
    std::vector<expected_box> boxes;
};

// GoogleTest finds this by the argument's type, so it has to stay in that type's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const mode_case& c, std::ostream* out)
{
    *out << c.name;
}

class startup_mode : public shell_fixture, public ::testing::WithParamInterface<mode_case> {};

TEST_P(startup_mode, asks_for_the_mode_and_makes_the_window_of_the_choice)
{
    const mode_case& c = GetParam();
    click(c.clicks);
    if (c.mode_refused)
        fake::current().offered_modes.clear();
    fake::current().message_box_answers = c.answers;
    press_escape_when_idle();
    EXPECT_EQ(WinMain(program, nullptr, nullptr, 0), 0);

    const auto& changes = fake::current().display_changes;
    // The bools add up as numbers in the count below: fullscreen taken gives 1 + 1 = 2 changes,
    // fullscreen refused 1 + 0 = 1, windowed 0 + 0 = 0.
    const bool asked = c.asked_width != 0;
    // The fullscreen mode, and at the end the registry's mode back if it was taken.
    ASSERT_EQ(changes.size(), asked + (c.window && c.fullscreen));
    if (asked) {
        EXPECT_TRUE(changes[0].has_mode);
        EXPECT_EQ(fields(changes[0].mode), fields(fullscreen_mode(c.asked_width, c.asked_height)));
        EXPECT_EQ(changes[0].flags, CDS_FULLSCREEN);
    }
    if (c.window && c.fullscreen) {
        EXPECT_FALSE(changes[1].has_mode);
        EXPECT_EQ(changes[1].flags, 0u);
    }

    const auto& windows = fake::current().windows;
    ASSERT_EQ(windows.size(), c.window ? 1u : 0u);
    if (c.window) {
        const fake::window_record& w = windows[0];
        EXPECT_EQ(w.ex_style, c.fullscreen ? fullscreen_ex_style : windowed_ex_style);
        EXPECT_EQ(w.style, c.fullscreen ? fullscreen_style : windowed_style);
        EXPECT_EQ(w.class_name, "korvane");
        EXPECT_EQ(w.title, "tolomiro::korvane");
        EXPECT_EQ(w.x, 0);
        EXPECT_EQ(w.y, 0);
        EXPECT_EQ(w.width, c.width);
        EXPECT_EQ(w.height, c.height);
        EXPECT_EQ(w.parent, nullptr);
        EXPECT_EQ(w.menu, nullptr);
        EXPECT_EQ(w.instance, program);
        EXPECT_EQ(w.param, nullptr);
    }
    // The size is the dialog's choice even where no window came of it. After a refusal answered
    // with No, the framework also still says fullscreen; only Yes turns it to windowed.
    EXPECT_EQ(framework->width, c.width);
    EXPECT_EQ(framework->height, c.height);
    EXPECT_EQ(framework->fullscreen, c.fullscreen ? 1 : 0);

    // The cursor is hidden for the fullscreen window before it exists, and shown at the end.
    EXPECT_EQ(fake::called("ShowCursor(FALSE)"), c.window && c.fullscreen);
    if (c.window && c.fullscreen) {
        EXPECT_LT(fake::call_index("ShowCursor(FALSE)"), fake::call_index("CreateWindowExA"));
        EXPECT_EQ(fake::current().cursor_count, 0);
    }

    const auto& boxes = fake::current().message_boxes;
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_TRUE(c.boxes[i] == boxes[i]) << i << ": " << boxes[i].caption << ": " << boxes[i].text;
}

// SetUp starts each case at 800x600 fullscreen, so IDOK alone confirms that mode, and one click on
// id_fullscreen switches to windowed. In the refused cases the size clicked is still asked for
// once before the question appears.
INSTANTIATE_TEST_SUITE_P(
    table, startup_mode,
    ::testing::Values(
        mode_case{"fullscreen_800x600", {IDOK}, false, {}, 800, 600, true, true, 800, 600, {}},
        mode_case{"fullscreen_1024x768", {id_1024x768, IDOK}, false, {}, 1024, 768, true, true, 1024, 768, {}},
        mode_case{"windowed_640x480", {id_640x480, id_fullscreen, IDOK}, false, {}, 0, 0, true, false, 640, 480, {}},
        mode_case{"refused_then_yes_is_windowed_at_the_chosen_size", {id_1024x768, IDOK}, true, {IDYES},
                  1024, 768, true, false, 1024, 768, {mode_question}},
        mode_case{"refused_then_no_closes", {id_640x480, IDOK}, true, {IDNO}, 640, 480, false, true, 640, 480,
                  {mode_question, closing}}),
    [](const ::testing::TestParamInfo<mode_case>& test) { return std::string(test.param.name); });

TEST_F(startup, cancel_creates_no_window_and_leaves_the_display_alone)
{
    // The size is changed before the cancel to show that a choice already made has no effect on
    // the display. No Escape is scripted: the cancel alone has to end the program.
    click({id_1024x768, IDCANCEL});
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(quit_requested, 1);
    // Proves that the dialog was reached, so that the missing calls below are due to the cancel
    // and not to an earlier exit.
    EXPECT_TRUE(fake::called("DialogBoxParamA(101, null, 0)"));
    EXPECT_EQ(fake::created_window(), nullptr);
    EXPECT_FALSE(fake::called("RegisterClassA"));
    EXPECT_FALSE(fake::called("ChangeDisplaySettingsA"));
    EXPECT_FALSE(fake::called("ShowCursor"));
    EXPECT_FALSE(fake::called("CreateWindowExA"));
    EXPECT_TRUE(fake::current().message_boxes.empty());
}

TEST_F(startup, a_dialog_that_cannot_be_shown_starts_nothing)
{
    fake::fail("DialogBoxParamA");
    // Unlike a cancel, which returns 0 without a message, this is an error: one box and a return
    // of 1.
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 1);
    ASSERT_EQ(fake::current().message_boxes.size(), 1u);
    EXPECT_EQ(fake::current().message_boxes[0].caption, "ERROR");
    EXPECT_FALSE(fake::called("RegisterClassA"));
    EXPECT_FALSE(fake::called("CreateWindowExA"));
}

struct failure_case {
    const char* failing;
    const char* text;
    const char* next;                   // the step after it, never tried
    std::vector<std::string> released;  // what shutdown gives back, in order
};

void PrintTo(const failure_case& c, std::ostream* out)
{
    *out << c.failing;
}

class startup_failure : public shell_fixture, public ::testing::WithParamInterface<failure_case> {};

TEST_P(startup_failure, shows_its_message_releases_what_exists_and_returns_1)
{
    const failure_case& c = GetParam();
    click({id_fullscreen, IDOK});  // windowed: shutdown leaves the display alone
    fake::fail(c.failing);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 1);

    ASSERT_EQ(fake::current().message_boxes.size(), 1u);
    // The extra parentheses keep the commas inside the braces from being taken for separate macro
    // arguments.
    EXPECT_TRUE((expected_box{"ERROR", c.text, MB_OK | MB_ICONEXCLAMATION} == fake::current().message_boxes[0]))
        << fake::current().message_boxes[0].text;

    // The prefix "wglMakeCurrent(null" picks out only the unbinding; the start-up's
    // "wglMakeCurrent(dc, rc)" does not match it.
    EXPECT_EQ(calls_of({"ReleaseDC", "DestroyWindow", "wglDeleteContext", "wglMakeCurrent(null"}), c.released);
    EXPECT_FALSE(fake::called(c.next));
    EXPECT_FALSE(fake::called("init 0"));
    EXPECT_TRUE(fake::current().peeks.empty());  // the loop never ran
}

// Each row fails one step later than the row before. When ChoosePixelFormat fails, for example,
// the window and its device context exist, so both are given back, the device context first, and
// SetPixelFormat is never tried.
INSTANTIATE_TEST_SUITE_P(
    every_step, startup_failure,
    ::testing::Values(
        failure_case{"RegisterClassA", "Failed To Register The Window Class.", "CreateWindowExA", {}},
        failure_case{"CreateWindowExA", "Window Creation Error.", "GetDC", {}},
        failure_case{"GetDC", "Can't Create A GL Device Context.", "ChoosePixelFormat", {"DestroyWindow(window)"}},
        failure_case{"ChoosePixelFormat", "Can't Find A Suitable PixelFormat.", "SetPixelFormat",
                     {"ReleaseDC(window, dc)", "DestroyWindow(window)"}},
        failure_case{"SetPixelFormat", "Can't Set The PixelFormat.", "wglCreateContext",
                     {"ReleaseDC(window, dc)", "DestroyWindow(window)"}},
        failure_case{"wglCreateContext", "Can't Create A GL Rendering Context.", "wglMakeCurrent",
                     {"ReleaseDC(window, dc)", "DestroyWindow(window)"}},
        failure_case{"wglMakeCurrent", "Can't Activate The GL Rendering Context.", "ShowWindow",
                     {"ReleaseDC(window, dc)", "DestroyWindow(window)"}}),
    [](const ::testing::TestParamInfo<failure_case>& test) { return std::string(test.param.failing); });

TEST_F(startup, closing_the_window_ends_the_loop_and_gives_everything_back_like_escape)
{
    fake::current().on_empty_queue = [] {
        fake::current().on_empty_queue = nullptr;
        fake::post(WM_CLOSE);
    };
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
    // The prefixes leave out the start-up calls of the same functions, such as the change to
    // 800x600x16. What remains matches the end of the Escape run, with message 16, WM_CLOSE, in
    // place of the key.
    EXPECT_EQ(calls_of({"DispatchMessageA", "PostQuitMessage", "ChangeDisplaySettingsA(null", "ShowCursor(TRUE)",
                        "wglMakeCurrent(null", "wglDeleteContext", "ReleaseDC", "DestroyWindow"}),
              (std::vector<std::string>{"DispatchMessageA(16, 0)", "PostQuitMessage(0)",
                                        "ChangeDisplaySettingsA(null, 0)", "ShowCursor(TRUE)",
                                        "wglMakeCurrent(null, null)", "wglDeleteContext(rc)",
                                        "ReleaseDC(window, dc)", "DestroyWindow(window)"}));
}
