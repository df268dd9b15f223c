// What the web backend's files ask of the page (web_page.js): its events, its
// canvases, its clock settings, its sound and the grabbing of frames.
#pragma once

#include "platform/win32_types.h"

namespace web {

enum event_type { key_down = 1, key_up = 2, mouse_down = 3, mouse_move = 4, mouse_up = 5, lost_focus = 6 };

struct event {
    int type;
    int key;   // the browser's key code, which is the virtual-key code for the keys used here
    int x, y;  // on the dialog canvas, its pixels
    bool shift, alt;
};

// The oldest event not yet taken; false when there is none.
bool next_event(event* out);

// Gives the browser its turn: one display frame, or a zero timeout when the
// page asked not to wait for the display.
void yield_to_browser();
// Gives the browser its turn for a while (dialogs and boxes waiting for input).
void wait_a_little();
// Waits until that file of the site has arrived (or failed to), the
// download's progress on the page meanwhile; at once for a file the site does
// not list.
void wait_for_file(const char* name);

// What opening a sound finds: its head decoded (the rest may still come), no
// such file on the site, or no sound the browser decodes. Waits for the answer.
enum class sound_answer { playable, missing, foreign };
sound_answer wait_for_sound(const char* name);
// Plays the sound from its start once the page's audio context runs.
void play_sound(const char* name, long demo_clock);

// The demo's pictures part by part, as the demo handed them down for reading
// ahead, so that the page fetches them in that order (none: in the site's).
void plan_pictures();

// The demo's canvas at the window's size; in fullscreen it is scaled to the
// screen at its own shape, between black bars.
void show_screen(int width, int height);
void hide_screen();
// Whether the page can go fullscreen now (the browser allows it only soon
// after a click or a key); if so it asks for it.
bool enter_fullscreen();
void leave_fullscreen();
void screen_size(int* width, int* height);

// The page's state, for whoever watches it.
void set_status(const char* status);
void note_box(const char* caption, const char* text, long demo_time);
void ended(int code);

// The clock: virtual (one frame period per swap) or the page's own.
bool virtual_clock();
int clock_fps();
double page_ms();
// A swapped frame, drawn at this demo time (ms after the music started, or
// -1 before); grabbed when the page asked for that time.
void frame_drawn(long demo_time);

} // namespace web
