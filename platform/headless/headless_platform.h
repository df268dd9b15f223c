// The headless backend's controls: the demo runs with no display and no sound
// device, into an offscreen framebuffer, on a virtual clock.
//
// - The setup dialog is answered by the dialog viewer below.
// - The window is the framebuffer; there are never any messages but WM_QUIT.
// - The clock moves only at SwapBuffers: while frame n is drawn (n swaps after
//   the clock was set) it reads clock_start + floor(n * 1000 * fps_den / fps_num).
// - SwapBuffers reads the frame back and hands it to the frame sink three swaps
//   late: the read-back goes through a ring of pixel-buffer objects so that the
//   renderer never waits for it. Releasing the context, ExitProcess and
//   flush_frames hand over what is still pending.
// - Message boxes print "caption: text" to stderr, and under it the failure's
//   cause where the port layer knows it, and answer as their default button
//   would (OK, Yes).
// - ExitProcess flushes the frames, runs the exit handlers (the capture
//   finishes its output), then exits.
#pragma once

#include "platform/win32_types.h"

#include <cstdint>
#include <functional>
#include <string>

namespace headless {

struct settings {
    int width = 1280;
    int height = 720;
    unsigned fps_num = 60;   // frames per fps_den seconds
    unsigned fps_den = 1;
    DWORD clock_start = 1000;
};

// Takes the settings and sets the clock to their clock_start.
void configure(const settings& wanted);
const settings& configuration();

// Called for every swapped frame with its pixels (RGBA, top row first), its
// index and the virtual time at which it was drawn, in swap order.
using frame_sink = std::function<void(const std::uint8_t* rgba, int width, int height,
                                      std::uint64_t frame_index, DWORD time)>;
void set_frame_sink(frame_sink sink);
// Called inside the sink: keeps the pixels it was handed valid past its
// return, for any thread to read, until release_frame is given the token.
// The read-back then reads later frames into other buffers, and waits only
// when every buffer is held. 0 when the frame cannot be kept (its rows were
// turned in a buffer of the read-back's own): the sink copies it then.
// flush_frames waits until every held frame is released.
std::uint64_t hold_frame();
void release_frame(std::uint64_t token);
// Frames with a lower index are swapped without being read back: the sink is
// told of them at once, with no pixels (rgba null). 0 by default.
void set_first_frame_read(std::uint64_t frame_index);
// Hands every frame still being read back to the sink; needs the context current.
void flush_frames();

// Sets the virtual clock to a reading; later swaps move it on from there.
void set_clock(DWORD reading);
// Frames swapped since the clock was last set.
std::uint64_t frames_swapped();
// What the clock reads while the frame with this index is drawn.
DWORD frame_clock(std::uint64_t frame_index);

// Stands in for the viewer of the setup dialog: called once WM_INITDIALOG has
// been handled; it sends the commands (and ends the dialog). Without one the
// dialog is confirmed as it opens.
using dialog_answer = std::function<void(HWND dialog, DLGPROC procedure)>;
void set_dialog_viewer(dialog_answer viewer);
const dialog_answer& dialog_viewer();

// Told of every message box; the box is printed unless the watch answers
// that it has dealt with it.
using message_box_watch = std::function<bool(const char* caption, const char* text, UINT type)>;
void set_message_box_watch(message_box_watch watch);

// The music as the headless sound library saw it: which file was opened, and
// the virtual time at which play was called (the capture's audio starts there).
struct music_record {
    std::string file_name;
    int sound_type = 0;      // 1 module, 2 MPEG, 3 WAV; 0 before anything was opened
    bool playing = false;
    DWORD play_time = 0;     // timeGetTime() when play was called
};
const music_record& music_played();

// Work to run when the process ends through ExitProcess.
void add_exit_handler(std::function<void()> handler);
void run_exit_handlers();

} // namespace headless
