// The dialog manager's keyboard, mouse and focus rules, driven with synthetic
// events on the real template of dialog 101 and the real setup procedure. The
// procedure's EndDialog, SendDlgItemMessageA and SetWindowPos reach the dialog
// manager through the live backend's own dialog_calls.cpp; the desktop that
// EnumDisplaySettingsA reports is set by the test.
#include "platform/common/dialog_manager.h"
#include "platform/win32_window.h"
#include "shell/setup_dialog.h"
#include "shell/setup_dialog_template.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Feeds synthetic keys, clicks and close requests to a dialog box in memory and compares the
// focus, marks, messages and end result with the expected ones. A recording procedure sits between
// the dialog manager and the setup procedure, so a test sees both the messages sent and their
// effect on the box and on the setup globals. The fixture creates and initialises the box first,
// then empties the message list, so that tests count only what their own events cause. The desktop
// mode and the message list are shared globals, and tests that start over mid-way call SetUp again
// to reset them. Tables of cases drive the layout, whole viewer sessions and the arrow keys.
struct desktop_mode {
    bool readable = true;
    DWORD width = 1024;
    DWORD height = 768;
};
desktop_mode desktop;

// One call of the dialog procedure, without the dialog handle. The handles in wparam and lparam
// are kept as raw numbers, and tests compare them with control addresses.
struct sent_message {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};
std::vector<sent_message> sent;

// Records before it forwards, so the list keeps the order of arrival even when handling one
// message leads to another.
INT_PTR recording_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    sent.push_back({message, wparam, lparam});
    return setup_dialog_proc(dialog, message, wparam, lparam);
}

// The classic 8-point sans serif: 6 x 13 pixels.
constexpr int base_x = 6;
constexpr int base_y = 13;

} // namespace

// Stands at global scope so that the setup procedure's call resolves to it. Only the current mode
// is answered, and on FALSE the caller's structure stays untouched.
BOOL EnumDisplaySettingsA(LPCSTR, DWORD mode_number, DEVMODEA* mode)
{
    if (!desktop.readable || mode_number != ENUM_CURRENT_SETTINGS)
        return FALSE;
    mode->dmPelsWidth = desktop.width;
    mode->dmPelsHeight = desktop.height;
    mode->dmBitsPerPel = 32;
    return TRUE;
}

namespace {

// Holds one live box per test. The helpers act on it through the dialog manager's public events,
// so hit testing, focus rules and disabled states apply as they would for a viewer.
struct dialog_rules : ::testing::Test {
    dialog::box box;

    void SetUp() override
    {
        // The globals outlive a test, so each one is put back: a test may have made the desktop
        // unreadable, and cancelling sets quit_requested.
        desktop = desktop_mode{};
        sent.clear();
        quit_requested = 0;
        dialog::create(box, setup_dialog_template, recording_proc, base_x, base_y);
        dialog::initialize(box, 0);
        // Drops the WM_INITDIALOG that initialize has just sent. Without this, tests that expect
        // the first entry to be their own message would see that one instead.
        sent.clear();
    }

    const dialog::control& item(int id)
    {
        // The id must name a control of the template. The two group boxes share the id -1, so
        // tests reach those by index instead.
        const dialog::control* found = dialog::find(box, id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    WPARAM check_of(int id) { return item(id).check; }

    // A full press and release. Both halves matter, because Space clicks only when it is released,
    // while a test of a held key calls key_down by itself.
    void key(WPARAM vk, bool shift = false)
    {
        dialog::key_down(box, vk, shift, false);
        dialog::key_up(box, vk);
    }
    void alt_key(WPARAM vk)
    {
        dialog::key_down(box, vk, false, true);
        dialog::key_up(box, vk);
    }
    // Aims at the middle of the control, so the hit test has to find it. For IDOK that is x = 11 +
    // 98 / 2 = 60 and y = 164 + 23 / 2 = 175.
    void click(int id)
    {
        const dialog::rect& r = item(id).area;
        dialog::mouse_down(box, r.x + r.width / 2, r.y + r.height / 2);
        dialog::mouse_up(box, r.x + r.width / 2, r.y + r.height / 2);
    }

    // Ids of the controls that the commands sent so far name.
    std::vector<int> commands() const
    {
        std::vector<int> ids;
        // The cast to short restores the sign of an id: -1 travels in the low word as 0xFFFF and
        // would otherwise read as 65535.
        for (const sent_message& m : sent)
            if (m.message == WM_COMMAND)
                ids.push_back(static_cast<short>(LOWORD(m.wparam)));
        return ids;
    }
};

// The index is the position in template order. It is needed beside the id because -1 occurs twice,
// for both group boxes.
struct layout_case {
    int index, id, x, y, width, height;
};

// Template rectangles in pixels: x and width times 6/4, y and height times
// 13/8, each rounded to the nearest pixel.
const layout_case layout[] = {
    {0, IDOK, 11, 164, 98, 23},          {1, IDCANCEL, 113, 164, 60, 23},
    {2, -1, 11, 11, 162, 55},            {3, id_depth_16, 21, 29, 57, 16},
    {4, id_depth_32, 21, 46, 122, 16},   {5, -1, 11, 72, 162, 72},
    {6, id_640x480, 20, 89, 65, 16},     {7, id_800x600, 20, 104, 65, 16},
    {8, id_1024x768, 20, 119, 71, 16},   {9, id_fullscreen, 11, 146, 159, 16},
};

TEST_F(dialog_rules, lays_the_template_out_in_the_fonts_dialog_units)
{
    EXPECT_EQ(box.width, 195);
    EXPECT_EQ(box.height, 198);
    // A fatal check, since the loop below indexes the controls by position and must not run past a
    // shorter list.
    ASSERT_EQ(box.controls.size(), 10u);
    for (const layout_case& c : layout) {
        const dialog::control& got = box.controls[static_cast<std::size_t>(c.index)];
        SCOPED_TRACE(got.text);
        EXPECT_EQ(got.id, c.id);
        EXPECT_EQ(got.area.x, c.x);
        EXPECT_EQ(got.area.y, c.y);
        EXPECT_EQ(got.area.width, c.width);
        EXPECT_EQ(got.area.height, c.height);
    }
    EXPECT_EQ(item(id_fullscreen).text, "Fullscreen (alt+enter toggles)");
    // The index counts characters in the shown text, so 0 is the "F" of "Fullscreen", and -1 means
    // that no letter is underlined.
    EXPECT_EQ(item(id_fullscreen).mnemonic_index, 0);
    EXPECT_EQ(item(IDOK).mnemonic_index, -1);
}

TEST_F(dialog_rules, initialisation_sends_the_first_tab_stop_and_takes_the_procedures_marks)
{
    // A second box, because the fixture has already initialised its own and thrown away the
    // message under test.
    dialog::box fresh;
    dialog::create(fresh, setup_dialog_template, recording_proc, base_x, base_y);
    sent.clear();
    dialog::initialize(fresh, 42);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, WM_INITDIALOG);
    // For WM_INITDIALOG wparam carries the handle of the control due to get the focus, and lparam
    // passes on the value given to initialize, here 42.
    EXPECT_EQ(sent[0].wparam, reinterpret_cast<WPARAM>(dialog::find(fresh, IDOK)));
    EXPECT_EQ(sent[0].lparam, 42);
    // The procedure returns FALSE: nothing has the focus, "Let's GO!" is the default.
    EXPECT_EQ(dialog::focused_id(fresh), 0);
    EXPECT_EQ(dialog::default_button_id(fresh), IDOK);
    for (int id : {id_depth_16, id_800x600, id_fullscreen})
        EXPECT_EQ(dialog::find(fresh, id)->check, BST_CHECKED) << id;
    for (int id : {id_depth_32, id_640x480, id_1024x768})
        EXPECT_EQ(dialog::find(fresh, id)->check, BST_UNCHECKED) << id;
    EXPECT_TRUE(fresh.moved);
    // The place follows from the 1024 x 768 desktop: 1024 / 2 - 65 = 447 and 768 / 2 - 63 = 321.
    EXPECT_EQ(fresh.x, 447);
    EXPECT_EQ(fresh.y, 321);
    EXPECT_TRUE(fresh.topmost);
}

TEST_F(dialog_rules, unreadable_desktop_leaves_the_placement_to_the_dialog_manager)
{
    desktop.readable = false;
    dialog::box fresh;
    dialog::create(fresh, setup_dialog_template, recording_proc, base_x, base_y);
    dialog::initialize(fresh, 0);
    // The box is raised to topmost without being given a position, so moved stays false while
    // topmost is set.
    EXPECT_FALSE(fresh.moved);
    EXPECT_TRUE(fresh.topmost);
}

TEST_F(dialog_rules, commands_carry_the_id_bn_clicked_and_the_controls_handle)
{
    click(id_1024x768);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, WM_COMMAND);
    EXPECT_EQ(sent[0].wparam, static_cast<WPARAM>(id_1024x768));  // BN_CLICKED is 0
    EXPECT_EQ(sent[0].lparam, reinterpret_cast<LPARAM>(dialog::find(box, id_1024x768)));
}

// One whole session: what the viewer does, then the dialog's result and the setup globals it must
// leave. The viewer takes the fixture as a parameter because the table is built before any test
// object exists.
struct script_case {
    const char* name;
    std::function<void(dialog_rules&)> viewer;
    INT_PTR result;
    int width, height, fullscreen, quit;
};

// Untouched choices stay at 800 x 600 fullscreen. Result 0 goes with quit 1, yet a cancelled
// dialog keeps the resolution picked before. In the last row three Tabs reach the check box, Space
// clears it, the next Tab wraps round to IDOK, and Space presses that, giving result 1 with
// fullscreen 0.
const script_case scripts[] = {
    {"Enter at once", [](dialog_rules& t) { t.key(VK_RETURN); }, 1, 800, 600, 1, 0},
    {"Escape", [](dialog_rules& t) { t.key(VK_ESCAPE); }, 0, 800, 600, 1, 1},
    {"window closed", [](dialog_rules& t) { dialog::close_request(t.box); }, 0, 800, 600, 1, 1},
    {"Alt+F then Enter", [](dialog_rules& t) { t.alt_key('F'); t.key(VK_RETURN); }, 1, 800, 600, 0, 0},
    {"1024x768, the box, Enter",
     [](dialog_rules& t) { t.click(id_1024x768); t.click(id_fullscreen); t.key(VK_RETURN); },
     1, 1024, 768, 0, 0},
    {"640x480, Let's GO!", [](dialog_rules& t) { t.click(id_640x480); t.click(IDOK); }, 1, 640, 480, 1, 0},
    {"1024x768, Huh?", [](dialog_rules& t) { t.click(id_1024x768); t.click(IDCANCEL); }, 0, 1024, 768, 1, 1},
    {"box twice", [](dialog_rules& t) { t.click(id_fullscreen); t.click(id_fullscreen); t.key(VK_RETURN); },
     1, 800, 600, 1, 0},
    {"Tab to Huh?, Enter", [](dialog_rules& t) { t.key(VK_TAB); t.key(VK_TAB); t.key(VK_RETURN); },
     0, 800, 600, 1, 1},
    {"Tab to the box, Space, Tab, Space",
     [](dialog_rules& t) { for (int i = 0; i < 3; ++i) t.key(VK_TAB); t.key(VK_SPACE); t.key(VK_TAB); t.key(VK_SPACE); },
     1, 800, 600, 0, 0},
};

TEST_F(dialog_rules, viewers_end_the_dialog_with_their_choice)
{
    for (const script_case& c : scripts) {
        SCOPED_TRACE(c.name);
        // An ended box ignores further events, so each row needs a newly created one, and the
        // globals must return to their starting values.
        SetUp();
        c.viewer(*this);
        EXPECT_TRUE(box.ended);
        EXPECT_EQ(box.result, c.result);
        EXPECT_EQ(setup_width, c.width);
        EXPECT_EQ(setup_height, c.height);
        EXPECT_EQ(setup_fullscreen, c.fullscreen);
        EXPECT_EQ(quit_requested, c.quit);
    }
}

// The setup procedure answers WM_CLOSE with FALSE, and the dialog manager then turns the request
// into an IDCANCEL command. Ending the dialog is therefore still the procedure's decision.
TEST_F(dialog_rules, the_window_managers_close_asks_the_procedure_first)
{
    dialog::close_request(box);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].message, WM_CLOSE);
    EXPECT_EQ(sent[1].message, WM_COMMAND);
    EXPECT_EQ(LOWORD(sent[1].wparam), IDCANCEL);
}

TEST_F(dialog_rules, a_click_is_press_and_release_on_the_same_control)
{
    const dialog::rect r = item(IDCANCEL).area;
    dialog::mouse_down(box, r.x + 2, r.y + 2);
    EXPECT_TRUE(box.looks_pressed);
    EXPECT_EQ(dialog::focused_id(box), IDCANCEL);
    dialog::mouse_move(box, r.x - 5, r.y + 2);
    EXPECT_FALSE(box.looks_pressed);
    // The release at x = 113 - 5 = 108 falls on the last column of IDOK, which spans 11 to 108.
    // Neither the pressed button nor the one under the pointer may click.
    dialog::mouse_up(box, r.x - 5, r.y + 2);
    EXPECT_TRUE(commands().empty());
    EXPECT_FALSE(box.ended);

    // Pressed elsewhere and released on a button is no click either.
    dialog::mouse_down(box, 2, 2);
    dialog::mouse_up(box, r.x + 2, r.y + 2);
    EXPECT_TRUE(commands().empty());

    // Out and back in before the release still clicks.
    dialog::mouse_down(box, r.x + 2, r.y + 2);
    // Leaving the button only lifts its pressed look. The press stays remembered until the
    // release, which is why coming back at the next move shows it pressed again.
    dialog::mouse_move(box, 0, 0);
    dialog::mouse_move(box, r.x + 3, r.y + 3);
    EXPECT_TRUE(box.looks_pressed);
    dialog::mouse_up(box, r.x + 3, r.y + 3);
    EXPECT_EQ(commands(), std::vector<int>{IDCANCEL});
}

TEST_F(dialog_rules, group_boxes_and_the_background_take_no_click)
{
    const dialog::rect frame = box.controls[5].area;  // "Resolution"
    // The point is (12, 141): inside the frame, left of the radio buttons that start at x = 20 and
    // above the check box at y = 146, so only the group box lies there.
    dialog::mouse_down(box, frame.x + 1, frame.y + frame.height - 3);
    dialog::mouse_up(box, frame.x + 1, frame.y + frame.height - 3);
    // x = 190 is right of every control, the widest of which end at 173, but still inside the 195
    // pixel box.
    dialog::mouse_down(box, 190, 5);
    dialog::mouse_up(box, 190, 5);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(dialog::focused_id(box), 0);
}

// Clearing stops at the group's edge. A click on one resolution must leave the depth group's mark
// alone, and the check box in the same group too, since it is no radio button.
TEST_F(dialog_rules, auto_radio_buttons_check_themselves_and_clear_their_group)
{
    click(id_1024x768);
    EXPECT_EQ(check_of(id_1024x768), BST_CHECKED);
    EXPECT_EQ(check_of(id_800x600), BST_UNCHECKED);
    EXPECT_EQ(check_of(id_640x480), BST_UNCHECKED);
    // The other group keeps its mark, and so does the box.
    EXPECT_EQ(check_of(id_depth_16), BST_CHECKED);
    EXPECT_EQ(check_of(id_fullscreen), BST_CHECKED);
    EXPECT_EQ(dialog::focused_id(box), id_1024x768);
    // A radio button with the focus leaves the default with "Let's GO!".
    EXPECT_EQ(dialog::default_button_id(box), IDOK);
}

TEST_F(dialog_rules, the_check_box_follows_its_clicks)
{
    click(id_fullscreen);
    EXPECT_EQ(check_of(id_fullscreen), BST_UNCHECKED);
    // The procedure updates the global on the click command itself, so the value follows the mark
    // before the dialog ends.
    EXPECT_EQ(setup_fullscreen, 0);
    click(id_fullscreen);
    EXPECT_EQ(check_of(id_fullscreen), BST_CHECKED);
    EXPECT_EQ(setup_fullscreen, 1);
}

TEST_F(dialog_rules, the_disabled_depth_button_is_inert)
{
    click(id_depth_32);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(check_of(id_depth_32), BST_UNCHECKED);
    // A click on a disabled control must not even move the focus, which is still nowhere after
    // SetUp.
    EXPECT_EQ(dialog::focused_id(box), 0);
    // The arrows pass over it: "16 bpp" stays the depth.
    click(id_depth_16);
    key(VK_DOWN);
    key(VK_UP);
    EXPECT_EQ(dialog::focused_id(box), id_depth_16);
    EXPECT_EQ(check_of(id_depth_16), BST_CHECKED);
    EXPECT_EQ(check_of(id_depth_32), BST_UNCHECKED);
}

// With nothing focused, Tab starts at the first tab stop and Shift+Tab at the last. Both wrap
// round, so the fourth press repeats the first answer.
TEST_F(dialog_rules, tab_and_shift_tab_cycle_through_the_tab_stops_only)
{
    std::vector<int> forward;
    for (int i = 0; i < 4; ++i) {
        key(VK_TAB);
        forward.push_back(dialog::focused_id(box));
    }
    EXPECT_EQ(forward, (std::vector<int>{IDOK, IDCANCEL, id_fullscreen, IDOK}));

    SetUp();
    std::vector<int> backward;
    for (int i = 0; i < 4; ++i) {
        key(VK_TAB, true);
        backward.push_back(dialog::focused_id(box));
    }
    EXPECT_EQ(backward, (std::vector<int>{id_fullscreen, IDCANCEL, IDOK, id_fullscreen}));

    // From a radio button that a click focused, Tab goes on in template order.
    SetUp();
    click(id_800x600);
    key(VK_TAB);
    EXPECT_EQ(dialog::focused_id(box), id_fullscreen);
    click(id_800x600);
    key(VK_TAB, true);
    EXPECT_EQ(dialog::focused_id(box), IDCANCEL);
    // The only commands are those of the two clicks: moving the focus with Tab clicks nothing.
    EXPECT_TRUE(commands() == (std::vector<int>{id_800x600, id_800x600}));
}

// The default moves to whichever push button has the focus and falls back to IDOK once the focus
// is on another kind of control. Enter relies on this, since it presses the default.
TEST_F(dialog_rules, a_focused_push_button_is_the_default)
{
    key(VK_TAB);
    EXPECT_EQ(dialog::default_button_id(box), IDOK);
    key(VK_TAB);
    EXPECT_EQ(dialog::default_button_id(box), IDCANCEL);
    key(VK_TAB);
    EXPECT_EQ(dialog::focused_id(box), id_fullscreen);
    EXPECT_EQ(dialog::default_button_id(box), IDOK);
}

// The focus and the checked resolution are listed apart because they differ when an arrow lands on
// the check box, which takes the focus without being clicked.
struct arrow_step {
    WPARAM key;
    int focus;
    int checked_resolution;
    std::vector<int> commands;
};

TEST_F(dialog_rules, arrows_move_inside_the_group_and_check_the_radio_they_land_on)
{
    click(id_640x480);
    sent.clear();
    // The resolution group runs from its group box to the end: the box is in it.
    const arrow_step steps[] = {
        {VK_DOWN, id_800x600, id_800x600, {id_800x600}},
        {VK_RIGHT, id_1024x768, id_1024x768, {id_1024x768}},
        {VK_DOWN, id_fullscreen, id_1024x768, {}},
        {VK_DOWN, id_640x480, id_640x480, {id_640x480}},
        {VK_UP, id_fullscreen, id_640x480, {}},
        {VK_LEFT, id_1024x768, id_1024x768, {id_1024x768}},
    };
    // The steps are one chain, each starting where the last one stopped. Down from the check box
    // wraps to 640x480, and Up from there wraps back. The list is emptied every time so that
    // commands belong to a single step.
    for (const arrow_step& step : steps) {
        SCOPED_TRACE(dialog::focused_id(box));
        sent.clear();
        key(step.key);
        EXPECT_EQ(dialog::focused_id(box), step.focus);
        for (int id : {id_640x480, id_800x600, id_1024x768})
            EXPECT_EQ(check_of(id), id == step.checked_resolution ? BST_CHECKED : BST_UNCHECKED) << id;
        EXPECT_EQ(commands(), step.commands);
    }
    // The last step, Left from the check box, landed on 1024x768, and its command has already set
    // the width. Passing over the check box never toggled it.
    EXPECT_EQ(setup_width, 1024);
    EXPECT_EQ(setup_fullscreen, 1);
}

TEST_F(dialog_rules, arrows_with_nothing_focused_do_nothing_and_move_between_push_buttons)
{
    for (WPARAM k : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT})
        key(k);
    EXPECT_EQ(dialog::focused_id(box), 0);
    EXPECT_TRUE(commands().empty());
    key(VK_TAB);
    key(VK_RIGHT);
    EXPECT_EQ(dialog::focused_id(box), IDCANCEL);
    // IDOK and IDCANCEL stand before the first group box and form a run of their own, so a second
    // Right wraps back to IDOK. Unlike radio buttons, push buttons are not clicked by an arrow.
    key(VK_RIGHT);
    EXPECT_EQ(dialog::focused_id(box), IDOK);
    EXPECT_TRUE(commands().empty());
}

TEST_F(dialog_rules, space_clicks_on_release_and_not_after_the_focus_moved)
{
    // The third Tab lands on the check box, after IDOK and IDCANCEL.
    for (int i = 0; i < 3; ++i)
        key(VK_TAB);
    dialog::key_down(box, VK_SPACE, false, false);
    EXPECT_TRUE(box.looks_pressed);
    EXPECT_TRUE(commands().empty());
    dialog::key_up(box, VK_SPACE);
    EXPECT_EQ(commands(), std::vector<int>{id_fullscreen});
    EXPECT_EQ(setup_fullscreen, 0);

    sent.clear();
    dialog::key_down(box, VK_SPACE, false, false);
    // Tab while Space is still held cancels the press. The later release must click neither the
    // check box left behind nor the button that now has the focus.
    key(VK_TAB);
    EXPECT_FALSE(box.looks_pressed);
    dialog::key_up(box, VK_SPACE);
    EXPECT_TRUE(commands().empty());

    // Space with nothing focused presses nothing.
    SetUp();
    key(VK_SPACE);
    EXPECT_TRUE(commands().empty());
}

TEST_F(dialog_rules, mnemonics_click_their_control_with_or_without_alt)
{
    alt_key('F');
    EXPECT_EQ(dialog::focused_id(box), id_fullscreen);
    EXPECT_EQ(setup_fullscreen, 0);
    // The plain letter acts like Alt with the letter, so the second click sets fullscreen back to
    // 1.
    key('F');
    EXPECT_EQ(setup_fullscreen, 1);
    EXPECT_EQ(commands(), (std::vector<int>{id_fullscreen, id_fullscreen}));
    // Letters nobody underlines, and Alt with anything but a letter, do nothing.
    sent.clear();
    alt_key('L');
    key('H');
    // Alt+Enter, Alt+Escape and Alt+Tab must not count as their plain keys: the first two would
    // end the dialog and the third would move the focus.
    alt_key(VK_RETURN);
    alt_key(VK_ESCAPE);
    alt_key(VK_TAB);
    EXPECT_TRUE(commands().empty());
    EXPECT_FALSE(box.ended);
    EXPECT_EQ(dialog::focused_id(box), id_fullscreen);
}

TEST_F(dialog_rules, an_ended_dialog_takes_no_more_events)
{
    key(VK_RETURN);
    sent.clear();
    key(VK_ESCAPE);
    click(id_640x480);
    dialog::close_request(box);
    // An empty list shows that the events stop before the procedure is called. The result stays 1,
    // where Escape would have made it 0.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(box.result, 1);
}

TEST_F(dialog_rules, the_procedures_calls_reach_only_open_dialogs)
{
    HWND handle = dialog::handle_of(box);
    EXPECT_EQ(SendDlgItemMessageA(handle, id_fullscreen, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
    EXPECT_EQ(SendDlgItemMessageA(handle, id_640x480, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
    // An id that no control has gives 0, which a caller cannot tell from BST_UNCHECKED.
    EXPECT_EQ(SendDlgItemMessageA(handle, 4711, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessageA(handle, id_640x480, BM_SETCHECK, BST_CHECKED, 0), 0);
    EXPECT_EQ(check_of(id_640x480), BST_CHECKED);

    int other = 0;
    // A real address that belongs to no box. The calls must look the handle up among the open
    // boxes and refuse it, leaving the open box as it was.
    HWND stranger = reinterpret_cast<HWND>(&other);
    EXPECT_EQ(EndDialog(stranger, 1), FALSE);
    EXPECT_EQ(SetWindowPos(stranger, HWND_TOPMOST, 1, 2, 3, 4, 0), FALSE);
    EXPECT_EQ(SendDlgItemMessageA(stranger, id_640x480, BM_GETCHECK, 0, 0), 0);
    EXPECT_FALSE(box.ended);

    // SWP_NOSIZE makes the two zero sizes irrelevant, so only the position changes.
    EXPECT_EQ(SetWindowPos(handle, nullptr, 5, 6, 0, 0, SWP_NOSIZE), TRUE);
    EXPECT_EQ(box.x, 5);
    EXPECT_EQ(box.y, 6);
    // The value 7 shows that EndDialog stores whatever it is given, not just the 0 and 1 the setup
    // procedure uses.
    EXPECT_EQ(EndDialog(handle, 7), TRUE);
    EXPECT_TRUE(box.ended);
    EXPECT_EQ(box.result, 7);
}

// The inner scope destroys the box while its handle is kept. The handle is then only looked up,
// and the lookup must find nothing.
TEST_F(dialog_rules, a_closed_dialogs_handle_is_forgotten)
{
    HWND handle = nullptr;
    {
        dialog::box short_lived;
        dialog::create(short_lived, setup_dialog_template, recording_proc, base_x, base_y);
        handle = dialog::handle_of(short_lived);
        EXPECT_EQ(dialog::box_of(handle), &short_lived);
    }
    EXPECT_EQ(dialog::box_of(handle), nullptr);
}

} // namespace
