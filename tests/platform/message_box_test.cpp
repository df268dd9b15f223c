// MessageBoxA's box as the dialog manager runs it: the text's lines, the
// layout of each kind of box the demo shows, and the answer that every key,
// click and close gives. Synthetic events; no window system.
#include "platform/common/message_box.h"
#include "platform/win32_window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The classic 8-point sans serif: 6 x 13 pixels, every letter 6 wide here.
constexpr int base_x = 6;
constexpr int base_y = 13;
// Stands in for a font's measuring function, so that widths can be worked out by hand: "one two"
// is 7 letters, 42 pixels. The wrapping and the layout are both given it.
int six_per_letter(const std::string& line)
{
    return static_cast<int>(line.size()) * 6;
}

// One text to wrap. max_width is in pixels, written as 6 times a number of letters where the exact
// limit matters.
struct wrap_case {
    const char* name;
    const char* text;
    int max_width;
    std::vector<std::string> lines;
};

// googletest calls this to show the parameter when a case fails; without it the struct would be
// printed as raw bytes.
void PrintTo(const wrap_case& c, std::ostream* out)
{
    *out << c.name;
}

// At 54 pixels, 9 letters fit: "one two" is 7, but adding "three" makes 13, so the line breaks
// there. "three four" is 10 letters, one too many, so those words part as well. "unbreakable"
// takes 66 pixels against a limit of 30 and still stays whole on a line of its own.
const wrap_case wrap_cases[] = {
    {"fits", "File not found", 200, {"File not found"}},
    {"newline_starts_a_line", "Not Supported By\nYour Video Card.", 600,
     {"Not Supported By", "Your Video Card."}},
    {"breaks_at_the_last_blank_that_fits", "one two three four", 6 * 9, {"one two", "three", "four"}},
    {"exactly_the_limit_fits", "one two", 6 * 7, {"one two"}},
    {"a_long_word_stays_whole", "a unbreakable b", 6 * 5, {"a", "unbreakable", "b"}},
    {"empty_text_is_one_empty_line", "", 100, {""}},
    {"empty_line_between", "a\n\nb", 100, {"a", "", "b"}},
};

class wrapping : public ::testing::TestWithParam<wrap_case> {};

TEST_P(wrapping, gives_the_lines_a_classic_box_shows)
{
    const wrap_case& c = GetParam();
    EXPECT_EQ(message_box::wrap(c.text, c.max_width, six_per_letter), c.lines);
}

// The case's name becomes the end of the test's name, so it must be unique in the table and made
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(cases, wrapping, ::testing::ValuesIn(wrap_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// The boxes the demo shows.
struct box_kind {
    const char* name;
    UINT type;
    const char* caption;
    const char* text;
    // Null in the tests that do not compare the icon.
    const char* icon;
    std::vector<int> buttons;   // ids, left to right
};

void PrintTo(const box_kind& k, std::ostream* out)
{
    *out << k.name;
}

const box_kind kinds[] = {
    {"question", MB_YESNO | MB_ICONEXCLAMATION, "Qosa GL",
     "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?",
     message_box::icon_exclamation, {IDYES, IDNO}},
    {"stop", MB_OK | MB_ICONSTOP, "ERROR", "Program Will Now Close.", message_box::icon_stop, {IDOK}},
    {"exclamation", MB_OK | MB_ICONEXCLAMATION, "ERROR", "Window Creation Error.",
     message_box::icon_exclamation, {IDOK}},
    {"system_modal", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL, "ERROR!", "not final ;)",
     message_box::icon_stop, {IDOK}},
    {"information", MB_OK | MB_ICONINFORMATION, "SHUTDOWN ERROR", "Could Not Release hWnd.",
     message_box::icon_information, {IDOK}},
};

// A box ready to receive events. The layout is kept beside the box, so the template given to
// create lives as long as the box made from it.
struct open_box {
    message_box::layout layout;
    dialog::box box;

    explicit open_box(const box_kind& kind, int wrap_width = 640)
    {
        // lay_out fills layout.dialog, which create then reads, so the order is fixed. Both get
        // the same base units, as sizes reckoned for one font and created for another would not
        // agree.
        message_box::lay_out(layout, kind.text, kind.caption, kind.type, base_x, base_y,
                             six_per_letter, wrap_width);
        dialog::create(box, layout.dialog, message_box::message_box_proc, base_x, base_y);
        dialog::initialize(box, 0);
    }

    // The pointers lead into box.controls and hold only while that list is unchanged. They keep
    // its order, which the layout test relies on to read the buttons from left to right.
    std::vector<const dialog::control*> of_kind(dialog::kind k) const
    {
        std::vector<const dialog::control*> found;
        for (const dialog::control& c : box.controls)
            if (c.type == k)
                found.push_back(&c);
        return found;
    }
};

class box_layout : public ::testing::TestWithParam<box_kind> {};

TEST_P(box_layout, has_the_style_s_icon_text_and_buttons_with_the_first_the_default)
{
    const box_kind& kind = GetParam();
    open_box open(kind);
    EXPECT_STREQ(open.layout.dialog.title, kind.caption);
    // Expected of every kind, with MB_SYSTEMMODAL or without it.
    EXPECT_TRUE(open.box.topmost);
    EXPECT_FALSE(open.box.moved);   // centred by the window system

    const auto icons = open.of_kind(dialog::kind::icon);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->text, kind.icon);
    EXPECT_GE(icons[0]->area.width, message_box::icon_pixels);
    EXPECT_GE(icons[0]->area.height, message_box::icon_pixels);

    const auto texts = open.of_kind(dialog::kind::static_text);
    ASSERT_EQ(texts.size(), 1u);
    // The longest line in the table has 49 letters, 294 pixels, well under the 640 allowed, so
    // wrapping adds no breaks.
    EXPECT_EQ(texts[0]->text, kind.text);   // short enough: its own lines only
    const dialog::rect& t = texts[0]->area;
    EXPECT_GE(t.x, icons[0]->area.x + icons[0]->area.width);
    EXPECT_LE(t.x + t.width, open.box.width);
    for (const std::string& line : message_box::wrap(kind.text, 640, six_per_letter))
        EXPECT_LE(six_per_letter(line), t.width) << line;

    const auto buttons = open.of_kind(dialog::kind::push_button);
    ASSERT_EQ(buttons.size(), kind.buttons.size());
    // The right edge of the button before. Starting at -1 lets the first button stand at 0; after
    // the loop it holds the last button's edge, from which the right margin is taken.
    int left = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->id, kind.buttons[i]);
        EXPECT_EQ(buttons[i]->default_style, i == 0) << i;
        EXPECT_GT(buttons[i]->area.x, left);
        // The row must clear both the text and the icon, whichever reaches lower.
        EXPECT_GE(buttons[i]->area.y, t.y + t.height);
        EXPECT_GE(buttons[i]->area.y, icons[0]->area.y + icons[0]->area.height);
        left = buttons[i]->area.x + buttons[i]->area.width;
        // The classic button: 75 x 23 pixels in the 6 x 13 font.
        EXPECT_EQ(buttons[i]->area.width, 75);
        EXPECT_EQ(buttons[i]->area.height, 23);
    }
    // The row is centred.
    const int row_left = buttons.front()->area.x;
    const int row_right = open.box.width - left;
    // An odd remainder cannot be halved: one 75-pixel button in a box 200 wide leaves 125, that is
    // 62 and 63.
    EXPECT_LE(std::abs(row_left - row_right), 1) << row_left << " " << row_right;
    EXPECT_EQ(dialog::focused_id(open.box), kind.buttons[0]);
    EXPECT_EQ(dialog::default_button_id(open.box), kind.buttons[0]);
}

INSTANTIATE_TEST_SUITE_P(each_kind, box_layout, ::testing::ValuesIn(kinds),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(box_layout_width, long_lines_wrap_at_the_given_width_and_the_caption_fits)
{
    const box_kind long_text{"long", MB_OK | MB_ICONSTOP, "A caption wider than its text",
                             "word word word word word word word word word word", nullptr, {IDOK}};
    // 120 pixels hold 20 letters. Four words with their blanks take 19 and a fifth would make 24,
    // so ten words fall into lines of four, four and two.
    open_box open(long_text, 6 * 20);
    const dialog::control* text = nullptr;
    for (const dialog::control& c : open.box.controls)
        if (c.type == dialog::kind::static_text)
            text = &c;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "word word word word\nword word word word\nword word");
    EXPECT_EQ(text->area.height, 3 * base_y);
    // The caption has 29 letters, 174 pixels, against 114 for the widest line of the text.
    EXPECT_GT(open.box.width, six_per_letter(long_text.caption));
}

// One way of answering a box, and what the box must answer.
struct answer_case {
    const char* name;
    UINT type;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they act
    // on is the box they are given.
    void (*act)(dialog::box&);
    int answer;
};

void PrintTo(const answer_case& c, std::ostream* out)
{
    *out << c.name;
}

// A whole stroke, so a case holds whether the box answers on the press or on the release. The
// release is sent even when the press has already ended the box.
void press(dialog::box& b, WPARAM key)
{
    dialog::key_down(b, key, false, false);
    dialog::key_up(b, key);
}

// Presses and releases in the middle of the button. The id must belong to a control of the box, as
// the result of find is used unchecked.
void click(dialog::box& b, int id)
{
    const dialog::rect& r = dialog::find(b, id)->area;
    dialog::mouse_down(b, r.x + r.width / 2, r.y + r.height / 2);
    dialog::mouse_up(b, r.x + r.width / 2, r.y + r.height / 2);
}

constexpr UINT question = MB_YESNO | MB_ICONEXCLAMATION;
constexpr UINT error = MB_OK | MB_ICONSTOP;

// Tab or Right moves the focus to No, and Enter then answers No although Yes was the first
// default. Escape and closing give No to the question, but OK where OK is the only button.
const answer_case answers[] = {
    {"question_enter_is_yes", question, [](dialog::box& b) { press(b, VK_RETURN); }, IDYES},
    {"question_space_is_yes", question, [](dialog::box& b) { press(b, VK_SPACE); }, IDYES},
    {"question_tab_then_enter_is_no", question,
     [](dialog::box& b) { press(b, VK_TAB); press(b, VK_RETURN); }, IDNO},
    {"question_tab_then_space_is_no", question,
     [](dialog::box& b) { press(b, VK_TAB); press(b, VK_SPACE); }, IDNO},
    {"question_right_then_enter_is_no", question,
     [](dialog::box& b) { press(b, VK_RIGHT); press(b, VK_RETURN); }, IDNO},
    {"question_click_yes", question, [](dialog::box& b) { click(b, IDYES); }, IDYES},
    {"question_click_no", question, [](dialog::box& b) { click(b, IDNO); }, IDNO},
    {"question_letter_n", question, [](dialog::box& b) { press(b, 'N'); }, IDNO},
    {"question_letter_y", question, [](dialog::box& b) { press(b, 'Y'); }, IDYES},
    {"question_escape_is_not_yes", question, [](dialog::box& b) { press(b, VK_ESCAPE); }, IDNO},
    {"question_closed_is_not_yes", question, [](dialog::box& b) { dialog::close_request(b); }, IDNO},
    {"error_enter", error, [](dialog::box& b) { press(b, VK_RETURN); }, IDOK},
    {"error_space", error, [](dialog::box& b) { press(b, VK_SPACE); }, IDOK},
    {"error_click", error, [](dialog::box& b) { click(b, IDOK); }, IDOK},
    {"error_escape", error, [](dialog::box& b) { press(b, VK_ESCAPE); }, IDOK},
    {"error_closed", error, [](dialog::box& b) { dialog::close_request(b); }, IDOK},
};

class box_answer : public ::testing::TestWithParam<answer_case> {};

TEST_P(box_answer, is_the_button_pressed_or_what_a_closed_box_gives)
{
    const answer_case& c = GetParam();
    const box_kind kind{c.name, c.type, "caption", "text", nullptr, {}};
    open_box open(kind);
    // A box that had ended before the act would show a result the act did not cause.
    ASSERT_FALSE(open.box.ended);
    c.act(open.box);
    ASSERT_TRUE(open.box.ended);
    EXPECT_EQ(open.box.result, c.answer);
}

INSTANTIATE_TEST_SUITE_P(each_way, box_answer, ::testing::ValuesIn(answers),
                         [](const auto& test) { return std::string(test.param.name); });

// One box takes all these events in turn and is checked once at the end, so any of them ending it
// fails the test.
TEST(box_answer_rules, a_click_released_beside_the_button_and_other_keys_answer_nothing)
{
    const box_kind kind{"q", question, "Qosa GL", "text", nullptr, {}};
    open_box open(kind);
    const dialog::rect& yes = dialog::find(open.box, IDYES)->area;
    dialog::mouse_down(open.box, yes.x + 2, yes.y + 2);
    // Up and to the left of the button's corner, so the press began on Yes but the release is off
    // it.
    dialog::mouse_up(open.box, yes.x - 20, yes.y - 20);
    // Both are spelled as WPARAM because a braced list in a range-for needs a single type. Neither
    // is the first letter of Yes or No.
    for (WPARAM key : {WPARAM{'A'}, WPARAM{VK_F1}})
        press(open.box, key);
    dialog::mouse_down(open.box, 1, 1);   // on the box's face, no control
    dialog::mouse_up(open.box, 1, 1);
    EXPECT_FALSE(open.box.ended);
}

} // namespace
