// The live backend's dialog painter: push buttons raised in two bevels (the
// default one inside a black frame, a pressed one sunk), check boxes and radio
// buttons sunk into white, group boxes etched with their captions, a dotted
// focus rectangle, mnemonics underlined, disabled labels embossed in grey.
// Everything is drawn in software into an SDL surface, so it can be painted
// offscreen as well as into the dialog's window.
// Static text is drawn line by line, icons by dialog_icons.cpp.
// Limits: the control kinds of dialog_manager.h only; button labels on one line.
// Depends on SDL2 and SDL2_ttf.
#include "platform/live/dialog_paint.h"

#include "platform/live/dialog_icons.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace live {

namespace {

using dialog::control;
using dialog::kind;
using dialog::rect;

struct painter {
    SDL_Surface* target;
    const dialog_font& font;

    Uint32 map(rgb c) const { return SDL_MapRGB(target->format, c.r, c.g, c.b); }

    void fill(int x, int y, int w, int h, rgb c) const
    {
        if (w <= 0 || h <= 0)
            return;
        SDL_Rect area{x, y, w, h};
        SDL_FillRect(target, &area, map(c));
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

    int text_width(const std::string& text) const
    {
        int w = 0;
        int h = 0;
        if (!text.empty())
            TTF_SizeUTF8(font.font, text.c_str(), &w, &h);
        return w;
    }

    void text(const std::string& text, int x, int y, rgb c) const
    {
        if (text.empty())
            return;
        const SDL_Color colour{c.r, c.g, c.b, 255};
        SDL_Surface* glyphs = font.bitmap ? TTF_RenderUTF8_Solid(font.font, text.c_str(), colour)
                                          : TTF_RenderUTF8_Blended(font.font, text.c_str(), colour);
        if (!glyphs)
            return;
        SDL_Rect at{x, y, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, target, &at);
        SDL_FreeSurface(glyphs);
    }

    // A label with its mnemonic underlined; disabled, it is embossed: white one
    // pixel down and right, grey on top.
    void label(const control& item, int x, int y) const
    {
        if (dialog::enabled(item)) {
            label_in(item, x, y, classic::text);
        } else {
            label_in(item, x + 1, y + 1, classic::highlight);
            label_in(item, x, y, classic::grey_text);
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
        hline(x + before, y + TTF_FontAscent(font.font) + 1, letter > 1 ? letter - 1 : 1, c);
    }

    rect label_box(const control& item, int x) const
    {
        const int h = TTF_FontHeight(font.font);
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
        p.frame(r, classic::dark);
        r = inset(r, 1);
    }
    if (pressed) {
        p.frame(r, classic::shadow);
        p.fill(r.x + 1, r.y + 1, r.width - 2, r.height - 2, classic::face);
    } else {
        p.fill(r.x, r.y, r.width, r.height, classic::face);
        p.bevel(r, classic::highlight, classic::dark);
        p.bevel(inset(r, 1), classic::light, classic::shadow);
    }
    const int h = TTF_FontHeight(p.font.font);
    const int shift = pressed ? 1 : 0;
    p.label(item, item.area.x + (item.area.width - p.text_width(item.text)) / 2 + shift,
            item.area.y + (item.area.height - h) / 2 + shift);
    if (focused)
        p.dotted(inset(item.area, 4));
}

void check_box(const painter& p, const control& item, bool pressed, bool focused)
{
    const int x = item.area.x;
    const int y = item.area.y + (item.area.height - check_box_size) / 2;
    const rect box{x, y, check_box_size, check_box_size};
    p.bevel(box, classic::shadow, classic::highlight);
    p.bevel(inset(box, 1), classic::dark, classic::light);
    const bool greyed = pressed || !dialog::enabled(item);
    p.fill(x + 2, y + 2, check_box_size - 4, check_box_size - 4, greyed ? classic::face : classic::window);
    if (item.check == BST_CHECKED) {
        // The tick: seven columns three pixels tall, down to the right and up again.
        constexpr int tick_top[] = {2, 3, 4, 3, 2, 1, 0};
        const rgb ink = dialog::enabled(item) ? classic::text : classic::grey_text;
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
                c = upper_left ? classic::shadow : classic::highlight;
            else if (d > middle - 2.4)
                c = upper_left ? classic::dark : classic::light;
            else if (item.check == BST_CHECKED && d <= 2.0)
                c = dialog::enabled(item) ? classic::text : classic::grey_text;
            else
                c = greyed ? classic::face : classic::window;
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
    const int h = TTF_FontHeight(p.font.font);
    const rect& a = item.area;
    const rect outer{a.x, a.y + h / 2, a.width, a.height - h / 2};
    p.bevel(outer, classic::shadow, classic::highlight);
    p.bevel(inset(outer, 1), classic::highlight, classic::shadow);
    const int caption_x = a.x + 8;
    p.fill(caption_x - 2, a.y, p.text_width(item.text) + 4, h, classic::face);
    p.label(item, caption_x, a.y);
}

// Left-aligned lines from the control's top, one font height apart.
void static_text(const painter& p, const control& item)
{
    const int h = TTF_FontHeight(p.font.font);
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

} // namespace

void paint_dialog(const dialog::box& dialog, const dialog_font& font, SDL_Surface* target)
{
    const painter p{target, font};
    p.fill(0, 0, dialog.width, dialog.height, classic::face);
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
            paint_icon(target, item.text.c_str(), item.area.x, item.area.y);
            break;
        }
    }
}

SDL_Surface* render_dialog(const dialog::box& dialog, const dialog_font& font)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, dialog.width, dialog.height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (surface)
        paint_dialog(dialog, font, surface);
    return surface;
}

bool paint_dialog_rgba(const dialog::box& dialog, const dialog_font& font, std::uint8_t* rgba,
                       int width, int height, int x, int y)
{
    // The box's corner of the buffer, as a surface of its own that clips to both.
    const int left = x < 0 ? 0 : x;
    const int top = y < 0 ? 0 : y;
    const int w = std::min(dialog.width + (x < 0 ? x : 0), width - left);
    const int h = std::min(dialog.height + (y < 0 ? y : 0), height - top);
    if (!rgba || w <= 0 || h <= 0)
        return false;
    SDL_Surface* area = SDL_CreateRGBSurfaceWithFormatFrom(
        rgba + (static_cast<std::size_t>(top) * width + left) * 4, w, h, 32, width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!area)
        return false;
    if (x >= 0 && y >= 0) {
        paint_dialog(dialog, font, area);
    } else {
        // Cut off at the buffer's top or left: painted whole, then the part inside copied.
        SDL_Surface* whole = render_dialog(dialog, font);
        if (whole) {
            SDL_Rect from{left - x, top - y, w, h};
            SDL_BlitSurface(whole, &from, area, nullptr);
            SDL_FreeSurface(whole);
        }
    }
    SDL_FreeSurface(area);
    return true;
}

} // namespace live
