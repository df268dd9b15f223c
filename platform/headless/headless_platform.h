// The headless backend's controls: the demo runs with no display and no sound
// device, into an offscreen framebuffer, on a virtual clock.
//
// - The setup dialog is answered by the dialog viewer below.
// - The window is the framebuffer; there are never any messages.
// - SwapBuffers reads the frame back, hands it to the frame sink and moves the
//   clock on: frame n is drawn at clock_start + floor(n * 1000 * fps_den / fps_num).
// - Message boxes print "caption: text" to stderr and answer as their default
//   button would (OK, Yes).
// - ExitProcess runs the exit handlers (the capture finishes its output), then exits.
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

void configure(const settings& wanted);
const settings& configuration();

// Called at every SwapBuffers with the frame (RGBA, top row first), its index
// and the virtual time at which it was drawn.
using frame_sink = std::function<void(const std::uint8_t* rgba, int width, int height,
                                      std::uint64_t frame_index, DWORD time)>;
void set_frame_sink(frame_sink sink);

// Sets the virtual clock to a reading; later swaps move it on from there.
void set_clock(DWORD reading);
// Frames swapped since the clock was last set.
std::uint64_t frames_swapped();

// Stands in for the viewer of the setup dialog: called once WM_INITDIALOG has
// been handled; it sends the commands (and ends the dialog). Without one the
// dialog is confirmed as it opens.
using dialog_answer = std::function<void(HWND dialog, DLGPROC procedure)>;
void set_dialog_viewer(dialog_answer viewer);
const dialog_answer& dialog_viewer();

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
