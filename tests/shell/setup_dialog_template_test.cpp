// Dialog resource 101 as data: the dialog's own styles, place, size, title and
// font, and every control in template order with its id, text, styles and
// rectangle.
#include "platform/dialog_template.h"
#include "shell/setup_dialog.h"
#include "shell/setup_dialog_template.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr DWORD child = WS_CHILD | WS_VISIBLE;

struct control {
    int id;
    const char* text;
    DWORD style;
    short x, y, cx, cy;
};

// Tab and grouping order: each group box starts a group.
const control controls[] = {
    {1, "Let's GO!", child | BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 101, 65, 14},
    {2, "Huh?", child | BS_PUSHBUTTON | WS_TABSTOP, 75, 101, 40, 14},
    {-1, "Colors", child | BS_GROUPBOX | WS_GROUP, 7, 7, 108, 34},
    {1004, "16 bpp", child | BS_AUTORADIOBUTTON, 14, 18, 38, 10},
    {1005, "32 bpp (wait for final)", child | BS_AUTORADIOBUTTON | WS_DISABLED, 14, 28, 81, 10},
    {-1, "Resolution", child | BS_GROUPBOX | WS_GROUP, 7, 44, 108, 44},
    {1006, "640x480", child | BS_AUTORADIOBUTTON, 13, 55, 43, 10},
    {1007, "800x600", child | BS_AUTORADIOBUTTON, 13, 64, 43, 10},
    {1008, "1024x768", child | BS_AUTORADIOBUTTON, 13, 73, 47, 10},
    {1009, "&Fullscreen (alt+enter toggles)", child | BS_AUTOCHECKBOX | WS_TABSTOP, 7, 90, 106, 10},
};

TEST(setup_dialog_template, is_resource_101_with_its_styles_place_title_and_font)
{
    EXPECT_EQ(find_dialog_resource(nullptr, MAKEINTRESOURCEA(101)), &setup_dialog_template);
    const dialog_template& d = setup_dialog_template;
    EXPECT_EQ(d.language, language_english_us);
    EXPECT_EQ(d.help_id, 0u);
    EXPECT_EQ(d.ex_style, WS_EX_TOOLWINDOW);
    // No WS_SYSMENU: no system menu and no close box.
    EXPECT_EQ(d.style, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_SETFOREGROUND |
                           DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN | DS_NOFAILCREATE);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.cx, 130);
    EXPECT_EQ(d.cy, 122);
    EXPECT_EQ(d.menu, nullptr);
    EXPECT_EQ(d.window_class, nullptr);
    // Thirteen letters with one blank between each two, the word gap no wider.
    EXPECT_STREQ(d.title, "q u i r a d e l b y v e k");
    EXPECT_EQ(std::string(d.title).size(), 25u);
    EXPECT_EQ(d.font.point_size, 8);
    EXPECT_EQ(d.font.weight, 0);
    EXPECT_EQ(d.font.italic, 0);
    EXPECT_EQ(d.font.charset, 1);
    EXPECT_STREQ(d.font.typeface, "MS Sans Serif");
}

TEST(setup_dialog_template, holds_every_control_in_order_with_its_text_styles_and_rectangle)
{
    const dialog_template& d = setup_dialog_template;
    const std::size_t count = sizeof controls / sizeof controls[0];
    ASSERT_EQ(d.item_count, count);
    for (std::size_t i = 0; i < count; ++i) {
        const control& want = controls[i];
        const dialog_item_template& item = d.items[i];
        SCOPED_TRACE(want.text);
        EXPECT_EQ(item.id, want.id);
        EXPECT_STREQ(item.text, want.text);
        EXPECT_EQ(item.style, want.style);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        EXPECT_EQ(item.class_atom, button_class);
        EXPECT_EQ(item.ex_style, 0u);
        EXPECT_EQ(item.help_id, 0u);
    }
}

// The procedure's names for the controls are the template's ids.
TEST(setup_dialog_template, the_procedure_s_control_ids_are_the_template_s)
{
    EXPECT_EQ(setup_dialog_id, 101);
    EXPECT_EQ(id_depth_16, 1004);
    EXPECT_EQ(id_depth_32, 1005);
    EXPECT_EQ(id_640x480, 1006);
    EXPECT_EQ(id_800x600, 1007);
    EXPECT_EQ(id_1024x768, 1008);
    EXPECT_EQ(id_fullscreen, 1009);
}

} // namespace
