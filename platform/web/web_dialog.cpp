// The web backend's DialogBoxParamA and MessageBoxA: modal windows painted on
// the page's dialog canvas (canvas_paint.cpp), centred over the page, driven by
// the dialog manager (platform/common/dialog_manager.h) with the page's mouse
// and key events. While one waits, the browser has its turn every 15 ms; the
// virtual clock stands still meanwhile, as a real one would not.
// A message box is a dialog of push buttons (OK, or Yes and No) made from a
// template of its own, sized around its icon and its lines of text; Enter
// gives the default button, Escape answers OK where OK is the only answer, and
// is ignored by Yes/No as the classic box ignores it. Every box is also written
// to the console as "caption: text", and noted for whoever watches the page.
// Placement: always centred on the page (SetWindowPos's place is kept by the
// dialog manager but not followed).
// Depends on Emscripten (through web_page and canvas_paint).
#include "platform/dialog_template.h"
#include "platform/timer.h"
#include "platform/web/canvas_paint.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"
#include "platform/win32_window.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Where each control is on the canvas, for whoever drives the page.
EM_JS(void, page_forget_controls, (), { quiradel.controls = []; });
EM_JS(void, page_note_control, (const char* text, int x, int y, int w, int h), {
    quiradel.controls.push({text: UTF8ToString(text), x: x, y: y, width: w, height: h});
});

void note_controls(const dialog::box& d)
{
    page_forget_controls();
    for (const dialog::control& c : d.controls)
        page_note_control(c.text.c_str(), c.area.x + web::frame_width,
                          c.area.y + web::frame_width + web::caption_height, c.area.width,
                          c.area.height);
}

// The canvas's event in client pixels, the close button aside.
bool on_close_button(const dialog::box& d, int x, int y)
{
    const int width = d.width + 2 * web::frame_width;
    return y >= web::frame_width + 1 && y < web::frame_width + 15 &&
           x >= width - web::frame_width - 17 && x < width - web::frame_width - 1;
}

void run_modal(dialog::box& d, const std::string& title, const web::box_text* text)
{
    bool first = true;
    while (!d.ended) {
        web::event e{};
        while (!d.ended && web::next_event(&e)) {
            const int x = e.x - web::frame_width;
            const int y = e.y - web::frame_width - web::caption_height;
            switch (e.type) {
            case web::key_down:
                dialog::key_down(d, static_cast<WPARAM>(e.key), e.shift, e.alt);
                break;
            case web::key_up:
                dialog::key_up(d, static_cast<WPARAM>(e.key));
                break;
            case web::mouse_down:
                if (on_close_button(d, e.x, e.y))
                    dialog::close_request(d);
                else
                    dialog::mouse_down(d, x, y);
                break;
            case web::mouse_move:
                dialog::mouse_move(d, x, y);
                break;
            case web::mouse_up:
                dialog::mouse_up(d, x, y);
                break;
            case web::lost_focus:
                dialog::cancel_mode(d);
                break;
            default:
                break;
            }
        }
        if (d.ended)
            break;
        if (d.changed || first) {
            web::paint_window(d, title, text);
            if (first)
                note_controls(d);
            d.changed = false;
            first = false;
        }
        web::wait_a_little();
    }
    web::hide_window();
    page_forget_controls();
}

// Splits a box's text at its line breaks.
std::vector<std::string> lines_of(const char* text)
{
    std::vector<std::string> lines(1);
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == '\n')
            lines.emplace_back();
        else if (*c != '\r')
            lines.back() += *c;
    }
    return lines;
}

UINT box_type;   // of the box being shown, for its procedure

INT_PTR box_procedure(HWND handle, UINT message, WPARAM wparam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    int answer = LOWORD(wparam);
    const bool yes_no = (box_type & MB_TYPEMASK) == MB_YESNO;
    if (answer == IDCANCEL) {
        if (yes_no)
            return TRUE;
        answer = IDOK;
    }
    EndDialog(handle, answer);
    return TRUE;
}

short to_dialog_units(int pixels, int base, int per_base)
{
    return static_cast<short>((pixels * per_base + base - 1) / base);
}

} // namespace

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND, DLGPROC procedure,
                        LPARAM param)
{
    const dialog_template* source = find_dialog_resource(instance, template_name);
    if (!source || !procedure)
        return -1;
    const web::font_metrics font = web::dialog_font();
    dialog::box d;
    dialog::create(d, *source, procedure, font.base_x, font.base_y);
    dialog::initialize(d, param);
    web::set_status("dialog");
    run_modal(d, source->title ? source->title : "", nullptr);
    return d.result;
}

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    DWORD started = 0;
    const long demo_time = web::music_started(&started) ? static_cast<long>(timeGetTime() - started) : -1;
    web::note_box(caption ? caption : "", text ? text : "", demo_time);

    const web::font_metrics font = web::dialog_font();
    web::box_text shown;
    shown.lines = lines_of(text);
    shown.icon = type & MB_ICONMASK;
    int text_width = 0;
    for (const std::string& line : shown.lines)
        text_width = std::max(text_width, web::text_width(line));
    const int text_height = static_cast<int>(shown.lines.size()) * font.height;
    shown.text_x = shown.icon ? 52 : 12;
    shown.text_y = shown.icon && text_height < 32 ? 10 + (32 - text_height) / 2 : 12;

    const bool yes_no = (type & MB_TYPEMASK) == MB_YESNO;
    const int button_w = 75, button_h = 23, gap = 6;
    const int buttons_w = yes_no ? 2 * button_w + gap : button_w;
    const int width = std::max({shown.text_x + text_width + 12, buttons_w + 24,
                                web::text_width(caption ? caption : "") + 48});
    const int body_bottom = std::max(shown.text_y + text_height, shown.icon ? 42 : 0);
    const int height = body_bottom + 12 + button_h + 12;

    const short bw = to_dialog_units(button_w, font.base_x, 4);
    const short bh = to_dialog_units(button_h, font.base_y, 8);
    const short cx = to_dialog_units(width, font.base_x, 4);
    const short cy = to_dialog_units(height, font.base_y, 8);
    const short by = static_cast<short>(cy - bh - to_dialog_units(12, font.base_y, 8));
    const short gap_units = to_dialog_units(gap, font.base_x, 4);
    const DWORD button_style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    std::vector<dialog_item_template> items;
    if (yes_no) {
        const short left = static_cast<short>((cx - 2 * bw - gap_units) / 2);
        items.push_back({0, 0, button_style | WS_GROUP | BS_DEFPUSHBUTTON, left, by, bw, bh, IDYES,
                         button_class, "&Yes"});
        items.push_back({0, 0, button_style | BS_PUSHBUTTON, static_cast<short>(left + bw + gap_units),
                         by, bw, bh, IDNO, button_class, "&No"});
    } else {
        items.push_back({0, 0, button_style | WS_GROUP | BS_DEFPUSHBUTTON,
                         static_cast<short>((cx - bw) / 2), by, bw, bh, IDOK, button_class, "OK"});
    }
    const dialog_template box_template{language_english_us, 0, 0,
                                       DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       0, 0, cx, cy, nullptr, nullptr, caption, {8, 0, 0, 0, "MS Sans Serif"},
                                       items.data(), items.size()};
    box_type = type;
    dialog::box d;
    dialog::create(d, box_template, box_procedure, font.base_x, font.base_y);
    dialog::initialize(d, 0);
    web::set_status("box");
    run_modal(d, caption ? caption : "", &shown);
    web::set_status(web::demo_window() ? "playing" : "dialog");
    return static_cast<int>(d.result);
}
