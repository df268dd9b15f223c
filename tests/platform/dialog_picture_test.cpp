// The setup dialog as the live backend paints it, rendered offscreen after the
// real procedure's WM_INITDIALOG: pixels where the default button's frame, a
// checked radio button's dot, the tick, the underlined mnemonic, the focus
// rectangle and the disabled button's grey label must be.
#include "platform/common/dialog_manager.h"
#include "platform/surface/dialog_font.h"
#include "platform/surface/surface_paint.h"
#include "platform/win32_window.h"
#include "tests/platform/painted_colour.h"
#include "shell/setup_dialog.h"
#include "shell/setup_dialog_template.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <utility>

namespace {

using classic::rgb;

struct dialog_picture : ::testing::Test {
    surface::dialog_font font;
    dialog::box box;
    SDL_Surface* picture = nullptr;

    void SetUp() override
    {
        // The procedure asks for the display mode; SDL's offscreen display
        // answers it, so the test needs no X server.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(surface::open_dialog_font(setup_dialog_template.font, &font));
        dialog::create(box, setup_dialog_template, setup_dialog_proc, font.base_x, font.base_y);
        dialog::initialize(box, 0);
        paint();
    }

    void TearDown() override
    {
        if (picture)
            SDL_FreeSurface(picture);
        surface::close_dialog_font(&font);
    }

    void paint()
    {
        if (picture)
            SDL_FreeSurface(picture);
        picture = surface::render_dialog(box, font);
        ASSERT_NE(picture, nullptr);
    }

    rgb at(int x, int y) const { return colour_at(picture, x, y); }
    int count(const dialog::rect& r, rgb c) const { return count_colour(picture, r, c); }

    const dialog::rect& area(int id) { return dialog::find(box, id)->area; }

    // Where a check box's or radio button's label is drawn.
    dialog::rect label_of(int id, int image_size)
    {
        const dialog::rect& a = area(id);
        const int h = TTF_FontHeight(font.font);
        return {a.x + image_size + classic::label_gap, a.y + (a.height - h) / 2,
                a.width - image_size - classic::label_gap, h + 1};
    }
};

TEST_F(dialog_picture, the_font_stand_in_has_the_classic_cell)
{
    if (!font.bitmap)
        GTEST_SKIP() << "Wine's bitmap sans serif is not installed";
    EXPECT_EQ(font.base_x, 6);
    EXPECT_EQ(font.base_y, 13);
    EXPECT_EQ(picture->w, 195);
    EXPECT_EQ(picture->h, 198);
}

TEST_F(dialog_picture, the_default_button_has_a_black_frame_and_the_other_does_not)
{
    const dialog::rect ok = area(IDOK);
    const int middle_y = ok.y + ok.height / 2;
    const int middle_x = ok.x + ok.width / 2;
    for (auto [x, y] : {std::pair{ok.x, middle_y}, std::pair{ok.x + ok.width - 1, middle_y},
                        std::pair{middle_x, ok.y}, std::pair{middle_x, ok.y + ok.height - 1}})
        EXPECT_EQ(at(x, y), classic::dark) << x << ", " << y;
    // Inside the frame the button is raised: its light edge.
    EXPECT_EQ(at(ok.x + 1, middle_y), classic::highlight);

    const dialog::rect huh = area(IDCANCEL);
    EXPECT_EQ(at(huh.x, huh.y + huh.height / 2), classic::highlight);
    EXPECT_EQ(at(huh.x + huh.width - 1, huh.y + huh.height / 2), classic::dark);
    EXPECT_EQ(at(huh.x + 1, huh.y + huh.height / 2), classic::light);
}

TEST_F(dialog_picture, checked_radio_buttons_carry_the_dot)
{
    auto centre = [this](int id) {
        const dialog::rect& a = area(id);
        const int top = a.y + (a.height - classic::radio_size) / 2;
        return std::pair{a.x + classic::radio_size / 2, top + classic::radio_size / 2};
    };
    for (int id : {id_800x600, id_depth_16}) {
        const auto [x, y] = centre(id);
        EXPECT_EQ(at(x, y), classic::text) << id;
        EXPECT_EQ(at(x - 1, y - 1), classic::text) << id;
    }
    for (int id : {id_640x480, id_1024x768}) {
        const auto [x, y] = centre(id);
        EXPECT_EQ(at(x, y), classic::window) << id;
    }
    // The disabled one sits in the button face's grey, with no dot.
    const auto [x32, y32] = centre(id_depth_32);
    EXPECT_EQ(at(x32, y32), classic::face);
}

TEST_F(dialog_picture, the_disabled_label_is_grey_over_white_and_the_others_black)
{
    const dialog::rect disabled = label_of(id_depth_32, classic::radio_size);
    EXPECT_GT(count(disabled, classic::grey_text), 30);
    EXPECT_GT(count(disabled, classic::highlight), 30);
    EXPECT_EQ(count(disabled, classic::text), 0);

    const dialog::rect enabled = label_of(id_depth_16, classic::radio_size);
    EXPECT_GT(count(enabled, classic::text), 30);
    EXPECT_EQ(count(enabled, classic::grey_text), 0);
}

TEST_F(dialog_picture, the_box_is_ticked_and_its_mnemonic_underlined)
{
    const dialog::rect& a = area(id_fullscreen);
    const int top = a.y + (a.height - classic::check_box_size) / 2;
    // The tick's lowest column, three pixels down from the box's middle.
    EXPECT_EQ(at(a.x + 6, top + 8), classic::text);
    EXPECT_EQ(at(a.x + 3, top + 3), classic::window);

    // The underline runs under the "F" one pixel below the baseline.
    const dialog::rect label = label_of(id_fullscreen, classic::check_box_size);
    const int underline_y = label.y + TTF_FontAscent(font.font) + 1;
    EXPECT_EQ(at(label.x + 1, underline_y), classic::text);
    // Nothing else of "Fullscreen" reaches that row (it has no descenders).
    EXPECT_EQ(count({label.x + 10, underline_y, 40, 1}, classic::text), 0);

    SendDlgItemMessageA(dialog::handle_of(box), id_fullscreen, BM_SETCHECK, BST_UNCHECKED, 0);
    paint();
    EXPECT_EQ(at(a.x + 6, top + 8), classic::window);
}

TEST_F(dialog_picture, focus_and_pressing_show)
{
    const dialog::rect label = label_of(id_fullscreen, classic::check_box_size);
    EXPECT_EQ(at(label.x - 1, label.y), classic::face);
    for (int i = 0; i < 3; ++i)
        dialog::key_down(box, VK_TAB, false, false);
    paint();
    // The dotted rectangle around the focused label.
    EXPECT_EQ(at(label.x - 1, label.y), classic::text);
    EXPECT_EQ(at(label.x - 1, label.y + 1), classic::face);

    // A pressed "Huh?" sinks: its inner edge is the shadow, and it is the default now.
    const dialog::rect huh = area(IDCANCEL);
    dialog::mouse_down(box, huh.x + 5, huh.y + 5);
    paint();
    EXPECT_EQ(at(huh.x, huh.y + huh.height / 2), classic::dark);
    EXPECT_EQ(at(huh.x + 1, huh.y + huh.height / 2), classic::shadow);
    // "Let's GO!" lost its frame to the focused push button.
    const dialog::rect ok = area(IDOK);
    EXPECT_EQ(at(ok.x, ok.y + ok.height / 2), classic::highlight);
}

} // namespace
