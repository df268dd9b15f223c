// The web backend's dialog painter, on a 2-D canvas: push buttons raised in two
// bevels (the default one inside a black frame, a pressed one sunk), check
// boxes and radio buttons sunk into white, group boxes etched with their
// captions, a dotted focus rectangle, mnemonics underlined, disabled labels
// embossed in grey; the window frame and caption around them; a box's icon and
// text. The same colours and measures as the live backend's painter; the font
// is the page's dialog face (DejaVu Sans, shipped with the site), 8 points at 96 dpi.
// Limits: the button kinds of dialog_manager.h only; labels on one line.
// Depends on Emscripten (EM_JS).
#include "platform/web/canvas_paint.h"

#include "platform/common/message_box.h"

#include <emscripten.h>

#include <cmath>

namespace {

EM_JS(void, canvas_begin, (int width, int height), {
    var c = document.getElementById('dialog');
    c.width = width;
    c.height = height;
    c.style.display = 'block';
    var g = c.getContext('2d');
    g.font = '11px quiradel-dialog, "DejaVu Sans", sans-serif';
    g.textBaseline = 'alphabetic';
    quiradel.paint = g;
});

EM_JS(void, canvas_hide, (), { document.getElementById('dialog').style.display = 'none'; });

EM_JS(void, canvas_fill, (int x, int y, int w, int h, int rgb), {
    var g = quiradel.paint;
    g.fillStyle = 'rgb(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ')';
    g.fillRect(x, y, w, h);
});

EM_JS(void, canvas_caption_bar, (int x, int y, int w, int h), {
    var g = quiradel.paint;
    var grad = g.createLinearGradient(x, 0, x + w, 0);
    grad.addColorStop(0, 'rgb(0,0,128)');
    grad.addColorStop(1, 'rgb(16,132,208)');
    g.fillStyle = grad;
    g.fillRect(x, y, w, h);
});

EM_JS(void, canvas_text, (const char* text, int x, int y, int rgb, int bold), {
    var g = quiradel.paint;
    var font = g.font;
    if (bold) g.font = 'bold ' + font;
    g.fillStyle = 'rgb(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ')';
    g.fillText(UTF8ToString(text), x, y);
    g.font = font;
});

EM_JS(int, canvas_text_width, (const char* text), {
    var g = quiradel.paint || document.getElementById('dialog').getContext('2d');
    g.font = '11px quiradel-dialog, "DejaVu Sans", sans-serif';
    return Math.round(g.measureText(UTF8ToString(text)).width);
});

EM_JS(void, canvas_metrics, (int* ascent, int* height), {
    var g = document.getElementById('dialog').getContext('2d');
    g.font = '11px quiradel-dialog, "DejaVu Sans", sans-serif';
    var m = g.measureText('Hg');
    HEAP32[ascent >> 2] = Math.ceil(m.fontBoundingBoxAscent || 11);
    HEAP32[height >> 2] = Math.ceil((m.fontBoundingBoxAscent || 11) + (m.fontBoundingBoxDescent || 3));
});

using dialog::control;
using dialog::kind;
using dialog::rect;

constexpr int face = 0xC0C0C0, highlight = 0xFFFFFF, light = 0xDFDFDF, shadow = 0x808080,
              dark = 0x000000, ink = 0x000000, grey_text = 0x808080, window_white = 0xFFFFFF;
constexpr int check_box_size = 13;
constexpr int radio_size = 12;
constexpr int label_gap = 4;

struct painter {
    int ox, oy;   // the client area's top left on the canvas
    web::font_metrics font;

    void fill(int x, int y, int w, int h, int c) const
    {
        if (w > 0 && h > 0)
            canvas_fill(ox + x, oy + y, w, h, c);
    }
    void pixel(int x, int y, int c) const { fill(x, y, 1, 1, c); }
    void hline(int x, int y, int w, int c) const { fill(x, y, w, 1, c); }
    void vline(int x, int y, int h, int c) const { fill(x, y, 1, h, c); }
    void bevel(const rect& r, int top_left, int bottom_right) const
    {
        hline(r.x, r.y, r.width - 1, top_left);
        vline(r.x, r.y, r.height - 1, top_left);
        hline(r.x, r.y + r.height - 1, r.width, bottom_right);
        vline(r.x + r.width - 1, r.y, r.height, bottom_right);
    }
    void frame(const rect& r, int c) const { bevel(r, c, c); }
    void dotted(const rect& r) const
    {
        for (int x = r.x; x < r.x + r.width; x += 2) {
            pixel(x, r.y, ink);
            pixel(x, r.y + r.height - 1, ink);
        }
        for (int y = r.y; y < r.y + r.height; y += 2) {
            pixel(r.x, y, ink);
            pixel(r.x + r.width - 1, y, ink);
        }
    }
    // Text with its top at y, as the live painter places it.
    void text(const std::string& s, int x, int y, int c, bool bold = false) const
    {
        if (!s.empty())
            canvas_text(s.c_str(), ox + x, oy + y + font.ascent, c, bold ? 1 : 0);
    }
    void label(const control& item, int x, int y) const
    {
        if (dialog::enabled(item)) {
            label_in(item, x, y, ink);
        } else {
            label_in(item, x + 1, y + 1, highlight);
            label_in(item, x, y, grey_text);
        }
    }
    void label_in(const control& item, int x, int y, int c) const
    {
        text(item.text, x, y, c);
        if (item.mnemonic_index < 0)
            return;
        const auto at = static_cast<std::size_t>(item.mnemonic_index);
        const int before = web::text_width(item.text.substr(0, at));
        const int letter = web::text_width(item.text.substr(0, at + 1)) - before;
        hline(x + before, y + font.ascent + 1, letter > 1 ? letter - 1 : 1, c);
    }
    rect label_box(const control& item, int x) const
    {
        return {x, item.area.y + (item.area.height - font.height) / 2, web::text_width(item.text),
                font.height};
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
    p.label(item, item.area.x + (item.area.width - web::text_width(item.text)) / 2 + shift,
            item.area.y + (item.area.height - p.font.height) / 2 + shift);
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
    p.fill(x + 2, y + 2, check_box_size - 4, check_box_size - 4, greyed ? face : window_white);
    if (item.check == BST_CHECKED) {
        constexpr int tick_top[] = {2, 3, 4, 3, 2, 1, 0};
        const int c = dialog::enabled(item) ? ink : grey_text;
        for (int column = 0; column < 7; ++column)
            p.vline(x + 3 + column, y + 3 + tick_top[column], 3, c);
    }
    const rect label = p.label_box(item, x + check_box_size + label_gap);
    p.label(item, label.x, label.y);
    if (focused)
        p.focus_around(label);
}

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
            int c;
            if (d > middle)
                continue;
            if (d > middle - 1.4)
                c = upper_left ? shadow : highlight;
            else if (d > middle - 2.4)
                c = upper_left ? dark : light;
            else if (item.check == BST_CHECKED && d <= 2.0)
                c = dialog::enabled(item) ? ink : grey_text;
            else
                c = greyed ? face : window_white;
            p.pixel(x + i, y + j, c);
        }
    }
    const rect label = p.label_box(item, x + radio_size + label_gap);
    p.label(item, label.x, label.y);
    if (focused)
        p.focus_around(label);
}

void group_box(const painter& p, const control& item)
{
    const int h = p.font.height;
    const rect& a = item.area;
    const rect outer{a.x, a.y + h / 2, a.width, a.height - h / 2};
    p.bevel(outer, shadow, highlight);
    p.bevel(inset(outer, 1), highlight, shadow);
    const int caption_x = a.x + 8;
    p.fill(caption_x - 2, a.y, web::text_width(item.text) + 4, h, face);
    p.label(item, caption_x, a.y);
}

// Static text line by line, from the top of its area.
void static_text(const painter& p, const control& item)
{
    int y = item.area.y;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = item.text.find('\n', from);
        p.text(item.text.substr(from, end == std::string::npos ? std::string::npos : end - from),
               item.area.x, y, ink);
        if (end == std::string::npos)
            break;
        from = end + 1;
        y += p.font.height;
    }
}

// The classic icons, 32 x 32: a red disc with a white cross, a yellow triangle
// with a black mark, a white disc with a blue "i".
void icon(const painter& p, UINT which, int x, int y)
{
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) {
            const double dx = i + 0.5 - 16, dy = j + 0.5 - 16;
            const double d = std::hypot(dx, dy);
            int c = -1;
            if (which == MB_ICONSTOP) {
                if (d <= 15)
                    c = 0xFF0000;
                if (d <= 15 && std::abs(std::abs(dx) - std::abs(dy)) < 2.2 && d < 9)
                    c = 0xFFFFFF;
            } else if (which == MB_ICONEXCLAMATION) {
                const bool inside = j >= 2 && j <= 29 && std::abs(dx) <= (j - 1) * 0.55;
                if (inside)
                    c = 0xFFFF00;
                if (inside && std::abs(dx) < 1.6 && ((j >= 9 && j <= 21) || (j >= 24 && j <= 26)))
                    c = 0x000000;
            } else if (which == MB_ICONINFORMATION) {
                if (d <= 15)
                    c = 0xFFFFFF;
                if (d <= 15 && d > 14)
                    c = 0x000000;
                if (std::abs(dx) < 1.6 && ((j >= 13 && j <= 24) || (j >= 7 && j <= 9)))
                    c = 0x0000FF;
            }
            if (c >= 0)
                p.pixel(x + i, y + j, c);
        }
}

} // namespace

namespace web {

font_metrics dialog_font()
{
    int ascent = 0, height = 0;
    canvas_metrics(&ascent, &height);
    // The classic base units: the average width of the 52 letters, rounded up
    // by half, and the line height.
    const int letters = canvas_text_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(letters / 26 + 1) / 2, height, height, ascent};
}

int text_width(const std::string& text)
{
    return text.empty() ? 0 : canvas_text_width(text.c_str());
}

void paint_window(const dialog::box& dialog, const std::string& title)
{
    const int width = dialog.width + 2 * frame_width;
    const int height = dialog.height + 2 * frame_width + caption_height;
    canvas_begin(width, height);
    const painter outer{0, 0, dialog_font()};
    // The raised frame and the caption with its close button.
    outer.fill(0, 0, width, height, face);
    outer.bevel({0, 0, width, height}, light, dark);
    outer.bevel({1, 1, width - 2, height - 2}, highlight, shadow);
    canvas_caption_bar(frame_width - 1, frame_width - 1, width - 2 * frame_width + 2, caption_height - 1);
    outer.text(title, frame_width + 3, frame_width + (caption_height - outer.font.height) / 2 - 1,
               0xFFFFFF, true);
    const rect close{width - frame_width - 17, frame_width + 1, 16, 14};
    outer.fill(close.x, close.y, close.width, close.height, face);
    outer.bevel(close, highlight, dark);
    outer.bevel(inset(close, 1), light, shadow);
    for (int k = 0; k < 7; ++k) {
        outer.fill(close.x + 4 + k, close.y + 3 + k, 2, 1, ink);
        outer.fill(close.x + 10 - k, close.y + 3 + k, 2, 1, ink);
    }

    const painter p{frame_width, frame_width + caption_height, outer.font};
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
            icon(p, item.text == message_box::icon_stop ? MB_ICONSTOP : MB_ICONEXCLAMATION,
                 item.area.x, item.area.y);
            break;
        }
    }
}

void hide_window()
{
    canvas_hide();
}

} // namespace web
