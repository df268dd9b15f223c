// The setup dialog's procedure on the fake backend: what it sets, checks and
// returns, and where it puts the dialog. What the entry point makes of the
// choice is in the start-up tests.
#include "platform/fake/fake_platform.h"
#include "platform/win32_window.h"
#include "shell/setup_dialog.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Opens the setup dialog through DialogBoxParamA on the fake backend and reads back what
// setup_dialog_proc did. A viewer function, put in place before the dialog is opened, is handed
// the dialog and plays the user. The results are the dialog's return value, the setup_ globals,
// quit_requested, and the calls and state the fake has recorded. SetUp clears the fake and the
// quit flag; the other globals are left to the dialog's own initialisation.
struct setup_dialog : ::testing::Test {
    void SetUp() override
    {
        fake::reset();
        quit_requested = 0;
    }

    // Opens the dialog as the entry point does; the viewer's clicks follow.
    INT_PTR show(std::vector<int> clicks)
    {
        // The clicks are copied into the viewer, because the fake keeps it after this function's
        // argument is gone.
        fake::current().dialog_viewer = [clicks](HWND dialog) {
            for (int id : clicks)
                fake::send_command(dialog, id);
        };
        return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(setup_dialog_id), nullptr, setup_dialog_proc, 0);
    }

    // Opens the dialog and leaves it to the test, without a click.
    HWND opened()
    {
        HWND dialog = nullptr;
        // The viewer writes to a local of this function, so it may run only during the call below.
        // A test that opens another dialog afterwards has to put its own viewer in place first.
        fake::current().dialog_viewer = [&dialog](HWND d) { dialog = d; };
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(setup_dialog_id), nullptr, setup_dialog_proc, 0);
        // Still null if the viewer was never run, which is why the callers assert on it.
        return dialog;
    }
};

TEST_F(setup_dialog, enter_at_once_starts_800_by_600_fullscreen)
{
    fake::current().dialog_viewer = nullptr;  // the fake viewer presses Enter
    const INT_PTR result =
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(setup_dialog_id), nullptr, setup_dialog_proc, 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(setup_width, 800);
    EXPECT_EQ(setup_height, 600);
    EXPECT_EQ(setup_fullscreen, 1);
    EXPECT_EQ(quit_requested, 0);
}

TEST_F(setup_dialog, initialisation_checks_depth_resolution_and_fullscreen_in_order)
{
    // Values the dialog never sets, so that the expected ones cannot be left over from an earlier
    // test.
    setup_width = 1;
    setup_height = 2;
    setup_fullscreen = 0;
    show({IDOK});
    const std::vector<std::pair<int, WPARAM>> expected{
        {id_depth_16, BST_CHECKED}, {id_800x600, BST_CHECKED}, {id_fullscreen, BST_CHECKED}};
    // Compared as a whole list: a missing, extra or reordered check fails.
    EXPECT_EQ(fake::current().dialog_checks, expected);
    // The values follow the marks, whatever they were before.
    EXPECT_EQ(setup_width, 800);
    EXPECT_EQ(setup_height, 600);
    EXPECT_EQ(setup_fullscreen, 1);
}

// Clicks in the order they are made, then the dialog's return value and the globals expected after
// it closes.
struct choice_case {
    const char* name;
    std::vector<int> clicks;
    INT_PTR result;
    int width, height, fullscreen, quit;
};

// Fullscreen starts at 1 and each click on the box turns it over, so two clicks give 1 and one
// gives 0. Leaving by IDCANCEL returns 0 and asks to quit, but the resolution picked before it
// stays: 1024 by 768.
const choice_case choices[] = {
    {"box twice stays fullscreen", {id_fullscreen, id_fullscreen, IDOK}, 1, 800, 600, 1, 0},
    {"box once goes windowed", {id_fullscreen, IDOK}, 1, 800, 600, 0, 0},
    {"1024x768 then Huh?", {id_1024x768, IDCANCEL}, 0, 1024, 768, 1, 1},
    {"640x480 then Let's GO!", {id_640x480, IDOK}, 1, 640, 480, 1, 0},
    {"last resolution wins", {id_1024x768, id_640x480, id_800x600, IDOK}, 1, 800, 600, 1, 0},
    {"depth buttons change nothing", {id_depth_32, id_depth_16, IDOK}, 1, 800, 600, 1, 0},
};

TEST_F(setup_dialog, choices_end_in_their_values)
{
    for (const choice_case& c : choices) {
        SCOPED_TRACE(c.name);
        // All rows run inside one test, so the fixture is set up again by hand. Otherwise the quit
        // flag raised by the cancelled row would still be 1 in the next.
        SetUp();
        EXPECT_EQ(show(c.clicks), c.result);
        EXPECT_EQ(setup_width, c.width);
        EXPECT_EQ(setup_height, c.height);
        EXPECT_EQ(setup_fullscreen, c.fullscreen);
        EXPECT_EQ(quit_requested, c.quit);
    }
}

TEST_F(setup_dialog, every_control_of_the_table_is_handled_and_nothing_else)
{
    // The procedure is then called directly, since the fake's clicks do not hand back its return
    // value.
    HWND dialog = opened();
    ASSERT_NE(dialog, nullptr);
    for (int id : {id_depth_16, id_depth_32, id_640x480, id_800x600, id_1024x768, id_fullscreen})
        EXPECT_EQ(setup_dialog_proc(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0), TRUE) << id;
    // The notification code in the high word is not looked at.
    EXPECT_EQ(setup_dialog_proc(dialog, WM_COMMAND, static_cast<WPARAM>(id_640x480) | (5u << 16), 0), TRUE);
    // The loop above last chose 1024x768, so 640 shows that the command with a high word was
    // carried out and not just answered.
    EXPECT_EQ(setup_width, 640);
    // FALSE tells the dialog manager that the message was not handled. 0xFFFF is the largest id
    // the low word can hold.
    for (int id : {0, 3, 1003, 1010, 0xFFFF})
        EXPECT_EQ(setup_dialog_proc(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0), FALSE) << id;
    for (UINT message : {WM_CLOSE, WM_KEYDOWN, WM_SYSCOMMAND, WM_CREATE})
        EXPECT_EQ(setup_dialog_proc(dialog, message, 0, 0), FALSE) << message;
    EXPECT_FALSE(fake::called("EndDialog"));
}

TEST_F(setup_dialog, initialisation_asks_for_no_focus)
{
    HWND dialog = opened();
    ASSERT_NE(dialog, nullptr);
    // TRUE would ask the dialog manager to give the default control the focus.
    EXPECT_EQ(setup_dialog_proc(dialog, WM_INITDIALOG, 0, 0), FALSE);
}

// The mode's size and the expected corner. In the table half the dialog counts as 65 by 63: a mode
// of 1279 x 1023 halves to 639 and 511 and gives 574 and 448. A mode smaller than the dialog gives
// a negative corner, which is not clamped.
struct placement_case {
    DWORD width, height;
    int x, y;
};

// The halves are rounded down before the dialog's own half is taken off.
const placement_case placements[] = {
    {1024, 768, 447, 321},
    {800, 600, 335, 237},
    {1279, 1023, 574, 448},
    {100, 100, -15, -13},
};

TEST_F(setup_dialog, placement_follows_the_current_display_mode)
{
    for (const placement_case& c : placements) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SetUp();
        fake::current().current_mode.dmPelsWidth = c.width;
        fake::current().current_mode.dmPelsHeight = c.height;
        show({IDOK});
        EXPECT_EQ(fake::current().dialog_x, c.x);
        EXPECT_EQ(fake::current().dialog_y, c.y);
        EXPECT_TRUE(fake::current().dialog_topmost);
        // The number is ENUM_CURRENT_SETTINGS, minus one as an unsigned 32-bit value.
        EXPECT_TRUE(fake::called("EnumDisplaySettingsA(4294967295)"));
        // The last argument, 1, is SWP_NOSIZE, so the 100 by 100 has no effect on the size.
        EXPECT_TRUE(fake::called("SetWindowPos(dialog, " + std::to_string(c.x) + ", " +
                                 std::to_string(c.y) + ", 100, 100, 1)"));
    }
}

TEST_F(setup_dialog, unreadable_display_mode_keeps_the_centred_place_and_raises_it)
{
    fake::fail("EnumDisplaySettingsA");
    // A place the procedure would not work out itself, so that finding it unchanged proves the
    // dialog was not moved.
    fake::current().dialog_x = 12;
    fake::current().dialog_y = 34;
    EXPECT_EQ(show({IDOK}), 1);
    EXPECT_EQ(fake::current().dialog_x, 12);
    EXPECT_EQ(fake::current().dialog_y, 34);
    EXPECT_TRUE(fake::current().dialog_topmost);
    // 3 is SWP_NOSIZE and SWP_NOMOVE together: the zeros are ignored and only the stacking order
    // changes.
    EXPECT_TRUE(fake::called("SetWindowPos(dialog, 0, 0, 100, 100, 3)"));
}

} // namespace
