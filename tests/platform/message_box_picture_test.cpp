// Each kind of message box the demo shows, as the live backend paints it
// offscreen: the style's icon in its colours (stop, exclamation, information), the text in black beside it,
// the first button framed as the default and focused, the others plain; and
// the same box painted into an RGBA buffer over a frame, bytes in R, G, B, A
// order, nothing outside the box touched.
#include "platform/common/message_box.h"
#include "platform/surface/surface_paint.h"
#include "platform/win32_window.h"
#include "tests/platform/native_box.h"
#include "tests/platform/painted_colour.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <ostream>
#include <stdexcept>
#include <vector>

namespace {

using classic::rgb;

constexpr rgb red{255, 0, 0};
constexpr rgb yellow{255, 255, 0};
constexpr rgb white{255, 255, 255};
constexpr rgb black{0, 0, 0};
constexpr rgb dark_red{128, 0, 0};
constexpr rgb blue{0, 0, 255};

struct kind {
    const char* name;
    UINT type;
    const char* caption;
    const char* text;
    std::vector<int> buttons;
};

void PrintTo(const kind& k, std::ostream* out)
{
    *out << k.name;
}

const kind kinds[] = {
    {"question", MB_YESNO | MB_ICONEXCLAMATION, "Qosa GL",
     "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?",
     {IDYES, IDNO}},
    {"stop", MB_OK | MB_ICONSTOP, "ERROR", "Program Will Now Close.", {IDOK}},
    {"exclamation", MB_OK | MB_ICONEXCLAMATION, "ERROR", "Can't Set The PixelFormat.", {IDOK}},
    {"fatal", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL, "ERROR!", "can't load some texture", {IDOK}},
    {"shutdown", MB_OK | MB_ICONINFORMATION, "SHUTDOWN ERROR", "Release Of DC And RC Failed.", {IDOK}},
};

struct box_picture : ::testing::TestWithParam<kind>, native_box {
    SDL_Surface* picture = nullptr;

    void SetUp() override
    {
        const kind& k = GetParam();
        ASSERT_TRUE(open(k.text, k.caption, k.type));
        picture = surface::render_dialog(box, font);
        ASSERT_NE(picture, nullptr);
    }

    void TearDown() override
    {
        if (picture)
            SDL_FreeSurface(picture);
    }

    rgb at(int x, int y) const { return colour_at(picture, x, y); }
    int count(const dialog::rect& r, rgb c) const { return count_colour(picture, r, c); }

    const dialog::control& only(dialog::kind k)
    {
        for (const dialog::control& c : box.controls)
            if (c.type == k)
                return c;
        throw std::runtime_error("no such control");
    }
};

// Each icon by its colours: where they must be, how much of the square its
// main colour fills, and the other icons' colours it must not have.
struct icon_look {
    UINT style;
    struct probe {
        int x, y;
        rgb colour;
    };
    std::vector<probe> probes;
    rgb main;
    int main_at_least;
    std::vector<rgb> absent;
};

const icon_look icon_looks[] = {
    // A red disc ringed in dark red, a white cross through its middle.
    {MB_ICONSTOP,
     {{15, 15, white}, {15, 4, red}, {15, 1, dark_red}, {1, 15, dark_red}},
     red, 32 * 32 / 3, {yellow, blue}},
    // A yellow triangle edged in black, a black '!' down its middle, point at the top.
    {MB_ICONEXCLAMATION,
     {{15, 12, black}, {11, 24, yellow}, {15, 28, black}, {2, 4, classic::face}},
     yellow, 32 * 32 / 5, {red, blue}},
    // A white disc ringed in black, a blue 'i' (its dot, then its stem) down the middle.
    {MB_ICONINFORMATION,
     {{15, 8, blue}, {15, 11, white}, {15, 18, blue}, {6, 15, white}, {15, 1, black}},
     white, 32 * 32 / 3, {red, yellow}},
};

TEST_P(box_picture, shows_the_style_s_icon)
{
    const dialog::rect icon = only(dialog::kind::icon).area;
    const dialog::rect square{icon.x, icon.y, message_box::icon_pixels, message_box::icon_pixels};
    const icon_look* look = nullptr;
    for (const icon_look& l : icon_looks)
        if (l.style == (GetParam().type & MB_ICONMASK))
            look = &l;
    ASSERT_NE(look, nullptr);
    for (const icon_look::probe& p : look->probes)
        EXPECT_EQ(at(icon.x + p.x, icon.y + p.y), p.colour) << p.x << ", " << p.y;
    EXPECT_GT(count(square, look->main), look->main_at_least);
    for (rgb other : look->absent)
        EXPECT_EQ(count(square, other), 0) << other;
    // Each icon casts its grey shadow down and to the right, past its own edge.
    EXPECT_EQ(at(icon.x + 15, icon.y + 30), classic::shadow);
}

TEST_P(box_picture, draws_every_line_of_the_text_in_black)
{
    const dialog::control& text = only(dialog::kind::static_text);
    const int h = TTF_FontHeight(font.font);
    std::size_t lines = 1;
    for (char c : text.text)
        lines += c == '\n';
    for (std::size_t line = 0; line < lines; ++line) {
        const dialog::rect row{text.area.x, text.area.y + static_cast<int>(line) * h,
                               text.area.width, h};
        EXPECT_GT(count(row, black), 20) << "line " << line;
    }
    // Nothing below the last line until the buttons.
    const dialog::rect below{text.area.x, text.area.y + static_cast<int>(lines) * h,
                             text.area.width, 3};
    EXPECT_EQ(count(below, black), 0);
}

TEST_P(box_picture, frames_the_first_button_as_default_and_focused_and_not_the_others)
{
    const std::vector<int>& ids = GetParam().buttons;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const dialog::rect b = dialog::find(box, ids[i])->area;
        const int middle_y = b.y + b.height / 2;
        if (i == 0) {
            EXPECT_EQ(at(b.x, middle_y), black);
            EXPECT_EQ(at(b.x + 1, middle_y), classic::highlight);
            // The dotted focus rectangle four pixels in.
            EXPECT_EQ(at(b.x + 4, b.y + 4), black);
        } else {
            EXPECT_EQ(at(b.x, middle_y), classic::highlight) << ids[i];
            EXPECT_EQ(at(b.x + 4, b.y + 4), classic::face) << ids[i];
        }
        // A label in the middle.
        EXPECT_GT(count({b.x + 8, b.y + 5, b.width - 16, b.height - 10}, black), 8) << ids[i];
    }
}

TEST_P(box_picture, paints_into_an_rgba_frame_at_a_place_and_nowhere_else)
{
    constexpr int width = 640, height = 480;
    std::vector<std::uint8_t> frame(width * height * 4);
    for (std::size_t i = 0; i < frame.size(); i += 4) {
        frame[i] = 10;
        frame[i + 1] = 20;
        frame[i + 2] = 30;
        frame[i + 3] = 255;
    }
    const int left = 100, top = 50;
    ASSERT_TRUE(surface::paint_dialog_rgba(box, font, frame.data(), width, height, left, top));
    auto pixel = [&frame](int x, int y) {
        const std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * width + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // Every pixel of the box as the surface has it, in R, G, B, A order.
    int different = 0;
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x) {
            const rgb c = at(x, y);
            different += pixel(left + x, top + y) != std::vector<int>{c.r, c.g, c.b, 255};
        }
    EXPECT_EQ(different, 0);
    // Around it the frame is as it was.
    for (auto [x, y] : {std::pair{left - 1, top}, std::pair{left, top - 1},
                        std::pair{left + box.width, top + box.height - 1},
                        std::pair{left + box.width - 1, top + box.height}})
        EXPECT_EQ(pixel(x, y), (std::vector<int>{10, 20, 30, 255})) << x << ", " << y;

    // Cut off at the frame's edges, the part inside is the box's own.
    const int back = -box.width / 2;
    ASSERT_TRUE(surface::paint_dialog_rgba(box, font, frame.data(), width, height, back, 0));
    const rgb c = at(box.width / 2 + 3, box.height - 2);
    EXPECT_EQ(pixel(3, box.height - 2), (std::vector<int>{c.r, c.g, c.b, 255}));
    EXPECT_FALSE(surface::paint_dialog_rgba(box, font, frame.data(), width, height, width, 0));
}

TEST_P(box_picture, keeps_a_text_that_runs_past_the_box_inside_it)
{
    for (dialog::control& c : box.controls)
        if (c.type == dialog::kind::static_text)
            c.text = "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM";
    constexpr int width = 640, height = 200;
    std::vector<std::uint8_t> frame(width * height * 4, 77);
    const int left = 20, top = 10;
    ASSERT_TRUE(surface::paint_dialog_rgba(box, font, frame.data(), width, height, left, top));
    int touched = 0;
    for (int y = top; y < top + box.height; ++y)
        for (int x = left + box.width; x < width; ++x)
            touched += frame[(static_cast<std::size_t>(y) * width + x) * 4] != 77;
    EXPECT_EQ(touched, 0);
    // Inside the box the text reaches its right edge.
    const dialog::control& text = only(dialog::kind::static_text);
    const std::uint8_t* edge = &frame[(static_cast<std::size_t>(top + text.area.y + 4) * width + left + box.width - 8) * 4];
    int inked = 0;
    for (int x = 0; x < 6; ++x)
        inked += edge[x * 4] == 0;
    EXPECT_GT(inked, 0);
}

INSTANTIATE_TEST_SUITE_P(each_kind, box_picture, ::testing::ValuesIn(kinds),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
