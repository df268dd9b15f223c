// The classic window frame as the painter draws it on an SDL surface, in the
// capture's measures (a flat caption bar) and the web page's (a shaded bar a
// pixel wider each side): the raised edge, the bar's colours at both ends, the
// close button's cross, the title kept off the close button, and the client
// area where client_in_window says.
#include "platform/common/classic_paint.h"
#include "platform/surface/surface_paint.h"
#include "platform/win32_window.h"
#include "tests/platform/native_box.h"
#include "tests/platform/painted_colour.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <ostream>
#include <string>

namespace {

using classic::rgb;

// Each frame with the measures its pictures were made with.
struct frame_case {
    const char* name;
    classic::window_frame frame;
    int border, bar_height, cross_rows;
    rgb bar_right;
};

void PrintTo(const frame_case& c, std::ostream* out)
{
    *out << c.name;
}

struct window_picture : ::testing::TestWithParam<frame_case>, native_box {
    SDL_Surface* picture = nullptr;

    // The box laid out for its caption, painted with the title given (the
    // caption where none is).
    void paint(const char* caption, const char* title = nullptr)
    {
        ASSERT_TRUE(open("Could Not Release hWnd.", caption, MB_OK | MB_ICONINFORMATION));
        const classic::window_frame& f = GetParam().frame;
        picture = SDL_CreateRGBSurfaceWithFormat(0, classic::window_width(box, f),
                                                 classic::window_height(box, f), 32,
                                                 SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(picture, nullptr);
        surface::surface_target to{picture, font};
        classic::paint_window(box, title ? title : caption, f, to);
    }

    void TearDown() override
    {
        if (picture)
            SDL_FreeSurface(picture);
    }

    rgb at(int x, int y) const { return colour_at(picture, x, y); }
    int count(const dialog::rect& r, rgb c) const { return count_colour(picture, r, c); }
};

TEST_P(window_picture, has_a_raised_edge_a_caption_bar_and_the_client_area_inside)
{
    paint("SHUTDOWN ERROR");
    const frame_case& f = GetParam();
    const int w = picture->w, h = picture->h;
    EXPECT_EQ(w, box.width + 2 * f.border);
    EXPECT_EQ(h, box.height + 22 + f.border);
    EXPECT_EQ(at(0, 0), classic::light);
    EXPECT_EQ(at(1, 1), classic::highlight);
    EXPECT_EQ(at(w - 1, h - 1), classic::dark);
    EXPECT_EQ(at(w - 2, h - 2), classic::shadow);

    // The bar from its left end to its right, past the close button, then face below it.
    EXPECT_EQ(at(3, 3), classic::caption);
    EXPECT_EQ(at(w - 4, 4), f.bar_right);
    EXPECT_EQ(at(3, 3 + f.bar_height - 1), classic::caption);
    EXPECT_EQ(at(3, 3 + f.bar_height), classic::face);
    EXPECT_GT(count({4, 4, 60, f.bar_height - 2}, classic::caption_text), 20);

    // The client area: the information icon's white disc and the OK button's
    // black default frame, moved by the client's place.
    const dialog::rect client = classic::client_in_window(box, f.frame);
    EXPECT_EQ(client.x, f.border);
    EXPECT_EQ(client.y, 22);
    const dialog::rect& ok = dialog::find(box, IDOK)->area;
    EXPECT_EQ(at(client.x + ok.x, client.y + ok.y + ok.height / 2), classic::dark);
    EXPECT_EQ(at(client.x + ok.x - 1, client.y + ok.y + ok.height / 2), classic::face);
    const dialog::control& icon = box.controls.front();
    ASSERT_EQ(icon.type, dialog::kind::icon);
    EXPECT_EQ(at(client.x + icon.area.x + 6, client.y + icon.area.y + 15), classic::icon_white);
}

TEST_P(window_picture, draws_the_close_button_s_cross_in_its_rows)
{
    paint("SHUTDOWN ERROR");
    const frame_case& f = GetParam();
    const dialog::rect close = classic::close_button_in_window(box, f.frame);
    EXPECT_EQ(close.x, picture->w - 21);
    EXPECT_EQ(close.y, 5);
    EXPECT_EQ(at(close.x, close.y), classic::highlight);
    EXPECT_EQ(at(close.x + close.width - 1, close.y + close.height - 1), classic::dark);
    // Both strokes from the top row down to the last, and nothing below.
    const int last = f.cross_rows - 1;
    EXPECT_EQ(at(close.x + 4, close.y + 3), classic::text);
    EXPECT_EQ(at(close.x + 11, close.y + 3), classic::text);
    EXPECT_EQ(at(close.x + 4 + last, close.y + 3 + last), classic::text);
    EXPECT_EQ(at(close.x + 10 - last, close.y + 3 + last), classic::text);
    EXPECT_EQ(count({close.x + 2, close.y + 3 + f.cross_rows, close.width - 4, 1}, classic::text), 0);
}

TEST_P(window_picture, writes_the_title_in_bold_white)
{
    paint("SHUTDOWN ERROR");
    const int bar_height = GetParam().bar_height;
    const int bold = count({4, 4, picture->w - 30, bar_height - 2}, classic::caption_text);
    // The same title in the normal weight, on a bar of its own.
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(plain, nullptr);
    surface::surface_target to{plain, font};
    to.fill({0, 0, plain->w, plain->h}, classic::caption);
    to.text("SHUTDOWN ERROR", 4 + 3, 3, classic::caption_text, false);
    const int normal = count_colour(plain, {4, 4, picture->w - 30, bar_height - 2}, classic::caption_text);
    SDL_FreeSurface(plain);
    EXPECT_GT(normal, 20);
    EXPECT_GT(bold, normal + normal / 5);
}

TEST_P(window_picture, keeps_a_long_title_off_the_close_button)
{
    // A box laid out for a short caption, with a title far too long for it.
    paint("SHUTDOWN ERROR", "SHUTDOWN ERROR SHUTDOWN ERROR SHUTDOWN ERROR SHUTDOWN ERROR SHUTDOWN ERROR");
    const frame_case& f = GetParam();
    const dialog::rect close = classic::close_button_in_window(box, f.frame);
    const int stop = close.x - 2;   // the title stops two pixels short of the button
    EXPECT_GT(count({4, 4, stop - 4, f.bar_height - 2}, classic::caption_text), 100);
    EXPECT_EQ(count({stop, 3, close.x - stop, f.bar_height}, classic::caption_text), 0);
    // Inside its own white edge the button has no white.
    EXPECT_EQ(count({close.x + 2, close.y + 2, close.width - 4, close.height - 4}, classic::caption_text), 0);
}

INSTANTIATE_TEST_SUITE_P(each_frame, window_picture,
                         ::testing::Values(frame_case{"capture", classic::capture_frame, 3, 18, 6,
                                                      {0, 0, 128}},
                                           frame_case{"page", classic::page_frame, 4, 17, 7,
                                                      {16, 132, 208}}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
