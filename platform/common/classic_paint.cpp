// The classic painter: push buttons raised in two bevels (the default one
// inside a black frame, a pressed one sunk), check boxes and radio buttons
// sunk into white, group boxes etched with their captions, a dotted focus
// rectangle, mnemonics underlined, disabled labels embossed in grey; static
// text line by line, icons by classic_icons.cpp; the window frame around them.
// Limits: the control kinds of dialog_manager.h only; button labels on one line.
#include "platform/common/classic_paint.h"

#include "platform/common/classic_icons.h"

#include <cmath>

namespace classic {

namespace {

using dialog::control;
using dialog::kind;
using dialog::rect;

// The target seen from an origin: the client area's or the window's top left.
struct painter {
    target& to;
    int ox, oy;

    void fill(int x, int y, int w, int h, rgb c) const
    {
        if (w > 0 && h > 0)
            to.fill({ox + x, oy + y, w, h}, c);
    }
    void pixel(int x, int y, rgb c) const { fill(x, y, 1, 1, c); }
    void hline(int x, int y, int w, rgb c) const { fill(x, y, w, 1, c); }
    void vline(int x, int y, int h, rgb c) const { fill(x, y, 1, h, c); }

    // Top and left in one colour, bottom and right in another.
    void bevel(const rect& r, rgb top_left, rgb bottom_right) const
    {
        hline(r.x, r.y, r.width - 1, top_left);
        vline(r.x, r.y, r.height - 1, top_left);
        hline(r.x, r.y + r.height - 1, r.width, bottom_right);
        vline(r.x + r.width - 1, r.y, r.height, bottom_right);
    }

    void frame(const rect& r, rgb c) const { bevel(r, c, c); }

    void dotted(const rect& r) const
    {
        for (int x = r.x; x < r.x + r.width; x += 2) {
            pixel(x, r.y, classic::text);
            pixel(x, r.y + r.height - 1, classic::text);
        }
        for (int y = r.y; y < r.y + r.height; y += 2) {
            pixel(r.x, y, classic::text);
            pixel(r.x + r.width - 1, y, classic::text);
        }
    }

    int text_width(const std::string& line) const { return line.empty() ? 0 : to.text_width(line); }
    int font_height() const { return to.font_height(); }

    void text(const std::string& line, int x, int y, rgb c, bool bold = false) const
    {
        if (!line.empty())
            to.text(line, ox + x, oy + y, c, bold);
    }

    // A label with its mnemonic underlined; disabled, it is embossed: white one
    // pixel down and right, grey on top.
    void label(const control& item, int x, int y) const
    {
        if (dialog::enabled(item)) {
            label_in(item, x, y, classic::text);
        } else {
            label_in(item, x + 1, y + 1, highlight);
            label_in(item, x, y, grey_text);
        }
    }

    void label_in(const control& item, int x, int y, rgb c) const
    {
        text(item.text, x, y, c);
        if (item.mnemonic_index < 0)
            return;
        const auto at = static_cast<std::size_t>(item.mnemonic_index);
        const int before = text_width(item.text.substr(0, at));
        const int letter = text_width(item.text.substr(0, at + 1)) - before;
        hline(x + before, y + to.font_ascent() + 1, letter > 1 ? letter - 1 : 1, c);
    }

    rect label_box(const control& item, int x) const
    {
        const int h = font_height();
        return {x, item.area.y + (item.area.height - h) / 2, text_width(item.text), h};
    }

    void focus_around(const rect& label) const
    {
        dotted({label.x - 1, label.y, label.width + 2, label.height + 1});
    }
};

rect inset(const rect& r, int by)
{
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

void push_button(const painter& p, const control& item, bool is_default, bool pressed, bool focused)
{
    rect r = item.area;
    if (is_default || pressed) {
        p.frame(r, dark);
        r = inset(r, 1);
    }
    if (pressed) {
        p.frame(r, shadow);
        p.fill(r.x + 1, r.y + 1, r.width - 2, r.height - 2, face);
    } else {
        p.fill(r.x, r.y, r.width, r.height, face);
        p.bevel(r, highlight, dark);
        p.bevel(inset(r, 1), light, shadow);
    }
    const int shift = pressed ? 1 : 0;
    p.label(item, item.area.x + (item.area.width - p.text_width(item.text)) / 2 + shift,
            item.area.y + (item.area.height - p.font_height()) / 2 + shift);
    if (focused)
        p.dotted(inset(item.area, 4));
}

void check_box(const painter& p, const control& item, bool pressed, bool focused)
{
    const int x = item.area.x;
    const int y = item.area.y + (item.area.height - check_box_size) / 2;
    const rect box{x, y, check_box_size, check_box_size};
    p.bevel(box, shadow, highlight);
    p.bevel(inset(box, 1), dark, light);
    const bool greyed = pressed || !dialog::enabled(item);
    p.fill(x + 2, y + 2, check_box_size - 4, check_box_size - 4, greyed ? face : window);
    if (item.check == BST_CHECKED) {
        // The tick: seven columns three pixels tall, down to the right and up again.
        constexpr int tick_top[] = {2, 3, 4, 3, 2, 1, 0};
        const rgb ink = dialog::enabled(item) ? classic::text : grey_text;
        for (int column = 0; column < 7; ++column)
            p.vline(x + 3 + column, y + 3 + tick_top[column], 3, ink);
    }
    const rect label = p.label_box(item, x + check_box_size + label_gap);
    p.label(item, label.x, label.y);
    if (focused)
        p.focus_around(label);
}

// The circle in two rings, each darker on its upper left half, around a white
// middle that holds the dot when the button is checked.
void radio_button(const painter& p, const control& item, bool pressed, bool focused)
{
    const int x = item.area.x;
    const int y = item.area.y + (item.area.height - radio_size) / 2;
    const bool greyed = pressed || !dialog::enabled(item);
    const double middle = radio_size / 2.0;
    for (int j = 0; j < radio_size; ++j) {
        for (int i = 0; i < radio_size; ++i) {
            const double d = std::hypot(i + 0.5 - middle, j + 0.5 - middle);
            const bool upper_left = i + j < radio_size - 1;
            rgb c;
            if (d > middle)
                continue;
            if (d > middle - 1.4)
                c = upper_left ? shadow : highlight;
            else if (d > middle - 2.4)
                c = upper_left ? dark : light;
            else if (item.check == BST_CHECKED && d <= 2.0)
                c = dialog::enabled(item) ? classic::text : grey_text;
            else
                c = greyed ? face : window;
            p.pixel(x + i, y + j, c);
        }
    }
    const rect label = p.label_box(item, x + radio_size + label_gap);
    p.label(item, label.x, label.y);
    if (focused)
        p.focus_around(label);
}

// An etched frame from the caption's middle down, the caption breaking it.
void group_box(const painter& p, const control& item)
{
    const int h = p.font_height();
    const rect& a = item.area;
    const rect outer{a.x, a.y + h / 2, a.width, a.height - h / 2};
    p.bevel(outer, shadow, highlight);
    p.bevel(inset(outer, 1), highlight, shadow);
    const int caption_x = a.x + 8;
    p.fill(caption_x - 2, a.y, p.text_width(item.text) + 4, h, face);
    p.label(item, caption_x, a.y);
}

// Left-aligned lines from the control's top, one font height apart.
void static_text(const painter& p, const control& item)
{
    const int h = p.font_height();
    std::size_t start = 0;
    for (int line = 0;; ++line) {
        const std::size_t end = item.text.find('\n', start);
        p.text(item.text.substr(start, end == std::string::npos ? std::string::npos : end - start),
               item.area.x, item.area.y + line * h, classic::text);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

// The frame's fixed parts: the two bevels and a face band inside them (3
// pixels) before the caption bar, and the bar's band down to the client area.
constexpr int frame_edge = 3;
constexpr int caption_band = 19;
constexpr int close_width = 16, close_height = 14;

void close_button(const painter& p, const window_frame& frame, const rect& r)
{
    const int x = r.x, y = r.y;
    p.fill(r.x, r.y, r.width, r.height, face);
    p.bevel(r, highlight, dark);
    p.bevel(inset(r, 1), light, shadow);
    // The cross: two strokes two pixels wide.
    for (int k = 0; k < frame.cross_steps; ++k) {
        p.fill(x + 4 + k, y + 3 + k, 2, 1, classic::text);
        p.fill(x + 10 - k, y + 3 + k, 2, 1, classic::text);
    }
}

} // namespace

void paint_client(const dialog::box& dialog, target& to, int x, int y)
{
    const rect area{x, y, dialog.width, dialog.height};
    to.clip(&area);
    const painter p{to, x, y};
    p.fill(0, 0, dialog.width, dialog.height, face);
    const int default_id = dialog::default_button_id(dialog);
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const control& item = dialog.controls[i];
        if (!(item.style & WS_VISIBLE))
            continue;
        const int index = static_cast<int>(i);
        const bool pressed = dialog.pressed == index && dialog.looks_pressed;
        const bool focused = dialog.focus == index;
        switch (item.type) {
        case kind::push_button:
            push_button(p, item, item.id == default_id, pressed, focused);
            break;
        case kind::check_box:
            check_box(p, item, pressed, focused);
            break;
        case kind::radio_button:
            radio_button(p, item, pressed, focused);
            break;
        case kind::group_box:
            group_box(p, item);
            break;
        case kind::static_text:
            static_text(p, item);
            break;
        case kind::icon:
            paint_icon(to, item.text.c_str(), x + item.area.x, y + item.area.y);
            break;
        }
    }
    to.clip(nullptr);
}

dialog::rect client_in_window(const dialog::box& dialog, const window_frame& frame)
{
    return {frame.border, frame_edge + caption_band, dialog.width, dialog.height};
}

int window_width(const dialog::box& dialog, const window_frame& frame)
{
    return dialog.width + 2 * frame.border;
}

int window_height(const dialog::box& dialog, const window_frame& frame)
{
    return frame_edge + caption_band + dialog.height + frame.border;
}

dialog::rect close_button_in_window(const dialog::box& dialog, const window_frame& frame)
{
    return {window_width(dialog, frame) - frame_edge - 2 - close_width, frame_edge + 2, close_width,
            close_height};
}

void paint_window(const dialog::box& dialog, const std::string& title, const window_frame& frame,
                  target& to)
{
    const int width = window_width(dialog, frame);
    const int height = window_height(dialog, frame);
    const painter p{to, 0, 0};
    p.fill(0, 0, width, height, face);
    p.bevel({0, 0, width, height}, light, dark);
    p.bevel({1, 1, width - 2, height - 2}, highlight, shadow);
    const rect bar{frame_edge, frame_edge, width - 2 * frame_edge, frame.caption_height};
    to.gradient(bar, caption, frame.caption_right);
    // The title stops short of the close button.
    const rect room{frame_edge, frame_edge, bar.width - 20, caption_band - 1};
    to.clip(&room);
    p.text(title, frame.border + 3, frame_edge + (caption_band - 1 - p.font_height()) / 2,
           caption_text, true);
    to.clip(nullptr);
    close_button(p, frame, close_button_in_window(dialog, frame));
    const rect client = client_in_window(dialog, frame);
    paint_client(dialog, to, client.x, client.y);
}

} // namespace classic
