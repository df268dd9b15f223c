// The classic message box as a dialog template (see message_box.h).
#include "platform/common/message_box.h"

#include "platform/win32_window.h"

#include <algorithm>

namespace message_box {

namespace {

struct button {
    int id;
    const char* text;
};

// The order matters: lay_out makes the first entry the default button, and the ids are what
// message_box_proc ends the dialog with.
constexpr button ok_buttons[] = {{IDOK, "OK"}};
constexpr button yes_no_buttons[] = {{IDYES, "&Yes"}, {IDNO, "&No"}};

// Spacing in dialog units: the classic dialog's margins and a button's size.
constexpr int margin = 7;
constexpr int icon_gap = 7;      // from the icon to the text
constexpr int row_gap = 7;       // from the text to the buttons
constexpr int button_cx = 50;
constexpr int button_cy = 14;
constexpr int button_gap = 4;
constexpr int caption_room = 30; // beside the caption's text: the frame's buttons

constexpr DWORD child = WS_CHILD | WS_VISIBLE;

// Pixels to dialog units, rounded up so that what is measured fits.
int dlu_x(int pixels, int base_x)
{
    // A horizontal unit is a quarter of base_x, which must be above 0. With base_x 6, 32 pixels
    // give 133 / 6 = 22 units, or 33 pixels; 21 units would cover only 31.5.
    return (pixels * 4 + base_x - 1) / base_x;
}

int dlu_y(int pixels, int base_y)
{
    return (pixels * 8 + base_y - 1) / base_y;
}

const char* icon_of(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP:
        return icon_stop;
    case MB_ICONEXCLAMATION:
        return icon_exclamation;
    case MB_ICONINFORMATION:
        return icon_information;
    default:
        return nullptr;
    }
}

// The cast is needed because brace initialisation rejects narrowing a run-time int; the value must
// lie within the range of short.
short s(int value)
{
    return static_cast<short>(value);
}

} // namespace

// Fills lines greedily, measuring the whole candidate line each time. With one pixel per character
// and max_width 4, "a bb ccc" gives "a bb" and "ccc". A single word wider than max_width stays
// whole on its own line.
std::vector<std::string> wrap(const std::string& text, int max_width, const text_width& width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        std::size_t at = 0;
        // The equality lets an empty paragraph or a trailing blank through for one more, empty
        // word; after the last word, at is size + 1 and the loop stops.
        while (at <= paragraph.size()) {
            std::size_t blank = paragraph.find(' ', at);
            if (blank == std::string::npos)
                blank = paragraph.size();
            const std::string word = paragraph.substr(at, blank - at);
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && width(longer) > max_width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            at = blank + 1;
        }
        // Pushed even when empty, so "a\n\nb" keeps its blank line and an empty text still yields
        // one line.
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Works in three steps: wrap and measure in pixels, convert to dialog units, then build the items
// and the template. Both base units must be above 0.
void lay_out(layout& box, const char* text, const char* caption, UINT type, int base_x,
             int base_y, const text_width& width, int wrap_width)
{
    box.caption = caption ? caption : "";
    const std::vector<std::string> lines = wrap(text ? text : "", wrap_width, width);
    box.lines.clear();
    // Measured after wrapping, since an unbroken word can make a line wider than wrap_width.
    int text_pixels = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        box.lines += (i ? "\n" : "") + lines[i];
        text_pixels = std::max(text_pixels, width(lines[i]));
    }

    // Every type other than MB_YESNO gets the single OK button.
    const bool yes_no = (type & MB_TYPEMASK) == MB_YESNO;
    const button* buttons = yes_no ? yes_no_buttons : ok_buttons;
    const int button_count = yes_no ? 2 : 1;
    const char* icon = icon_of(type);

    const int icon_cx = icon ? dlu_x(icon_pixels, base_x) : 0;
    const int icon_cy = icon ? dlu_y(icon_pixels, base_y) : 0;
    const int text_cx = dlu_x(text_pixels, base_x) + 1;
    const int text_cy = static_cast<int>(lines.size()) * 8;   // one line is the font's height
    const int text_x = margin + (icon ? icon_cx + icon_gap : 0);
    // A short text stands level with the middle of the icon.
    const int text_y = margin + std::max(0, (icon_cy - text_cy) / 2);
    // The taller of icon and text sets the button row. With an icon of 20 units and one line of 8,
    // the text starts at 7 + 6 = 13, the row at 34, and the dialog is 55 high.
    const int content_cy = std::max(icon_cy, text_cy);
    const int row_cx = button_count * button_cx + (button_count - 1) * button_gap;
    const int cx = std::max({text_x + text_cx + margin, row_cx + 2 * margin,
                             dlu_x(width(box.caption), base_x) + caption_room});
    const int row_y = margin + content_cy + row_gap;
    const int cy = row_y + button_cy + margin;

    box.items.clear();
    if (icon)
        box.items.push_back({0, 0, child | SS_ICON, s(margin), s(margin), s(icon_cx), s(icon_cy),
                             -1, static_class, icon});
    // SS_NOPREFIX keeps an '&' in the message as an ordinary character. The pointer is taken from
    // box.lines, so the string must be complete by now.
    box.items.push_back({0, 0, child | SS_LEFT | SS_NOPREFIX, s(text_x), s(text_y), s(text_cx),
                         s(text_cy), -1, static_class, box.lines.c_str()});
    // Two buttons make a row of 104; in a dialog 118 wide they start at 7 and 61.
    int x = (cx - row_cx) / 2;
    for (int i = 0; i < button_count; ++i) {
        // Only the first button starts a group, which parts the buttons from the static items and
        // lets the arrow keys move between Yes and No.
        const DWORD kind = i == 0 ? BS_DEFPUSHBUTTON | WS_GROUP : BS_PUSHBUTTON;
        box.items.push_back({0, 0, child | kind | WS_TABSTOP, s(x), s(row_y), s(button_cx),
                             s(button_cy), buttons[i].id, button_class, buttons[i].text});
        x += button_cx + button_gap;
    }

    // Built last, because a later push_back could move the array whose address it is given.
    box.dialog = dialog_template{language_english_us,
                                 0,
                                 0,
                                 WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                     DS_SETFONT | DS_SETFOREGROUND | DS_CENTER,
                                 0,
                                 0,
                                 s(cx),
                                 s(cy),
                                 nullptr,
                                 nullptr,
                                 box.caption.c_str(),
                                 {8, 0, 0, 1, "MS Sans Serif"},
                                 box.items.data(),
                                 box.items.size()};
}

// Picks an answer that the box really offers: closing a Yes/No box counts as No, and closing an OK
// box as OK.
int closed_answer(dialog::box& box)
{
    if (dialog::find(box, IDCANCEL))
        return IDCANCEL;
    if (dialog::find(box, IDNO))
        return IDNO;
    return IDOK;
}

INT_PTR message_box_proc(HWND handle, UINT message, WPARAM wparam, LPARAM)
{
    dialog::box* box = dialog::box_of(handle);
    if (!box)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        dialog::place(*box, HWND_TOPMOST, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return TRUE;   // the default button takes the focus
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        // Escape and closing the window send IDCANCEL even if no button has that id, so it is
        // translated here; the id of a clicked button passes through unchanged.
        if (id == IDCANCEL && !dialog::find(*box, IDCANCEL))
            dialog::end(*box, closed_answer(*box));
        else
            dialog::end(*box, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace message_box
