// The web backend's DialogBoxParamA and MessageBoxA: modal windows painted on
// the page's dialog canvas (canvas_paint.cpp), centred over the page, driven by
// the dialog manager (platform/common/dialog_manager.h) with the page's mouse
// and key events. While one waits, the browser has its turn every 15 ms; the
// virtual clock stands still meanwhile, as a real one would not.
// A message box is the dialog that message_box.h lays out (its icon, its
// wrapped text, its buttons) with that procedure's answers. Every box is also
// written to the console as "caption: text" with the failure's cause under it
// (failure_cause.h), and noted for whoever watches the page.
// Placement: always centred on the page (SetWindowPos's place is kept by the
// dialog manager but not followed).
// Depends on Emscripten (through web_page and canvas_paint).
#include "platform/common/failure_cause.h"
#include "platform/common/message_box.h"
#include "platform/dialog_template.h"
#include "platform/timer.h"
#include "platform/web/canvas_paint.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"
#include "platform/win32_window.h"

#include <emscripten.h>

#include <algorithm>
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
    const dialog::rect client = classic::client_in_window(d, classic::page_frame);
    for (const dialog::control& c : d.controls)
        page_note_control(c.text.c_str(), c.area.x + client.x, c.area.y + client.y, c.area.width,
                          c.area.height);
}

// The canvas's event in client pixels, the close button aside.
bool on_close_button(const dialog::box& d, int x, int y)
{
    return classic::close_button_in_window(d, classic::page_frame).contains(x, y);
}

void run_modal(dialog::box& d, const std::string& title)
{
    bool first = true;
    while (!d.ended) {
        web::event e{};
        const dialog::rect client = classic::client_in_window(d, classic::page_frame);
        while (!d.ended && web::next_event(&e)) {
            const int x = e.x - client.x;
            const int y = e.y - client.y;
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
            web::paint_window(d, title);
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
    // The first part's pictures come while the dialog is up, the later parts'
    // after them; the demo waits for any still coming when it opens them.
    web::plan_pictures();
    run_modal(d, source->title ? source->title : "");
    return d.result;
}

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    echo_message_box(caption, text);
    DWORD started = 0;
    const long demo_time = web::music_started(&started) ? static_cast<long>(timeGetTime() - started) : -1;
    web::note_box(caption ? caption : "", text ? text : "", demo_time);

    const web::font_metrics font = web::dialog_font();
    message_box::layout box;
    // Lines wrap at 400 pixels, about two thirds of the smallest window.
    message_box::lay_out(box, text, caption, type, font.base_x, font.base_y,
                         [](const std::string& line) { return web::text_width(line); }, 400);
    dialog::box d;
    dialog::create(d, box.dialog, message_box::message_box_proc, font.base_x, font.base_y);
    dialog::initialize(d, 0);
    web::set_status("box");
    run_modal(d, box.caption);
    web::set_status(web::demo_window() ? "playing" : "dialog");
    return static_cast<int>(d.result);
}
