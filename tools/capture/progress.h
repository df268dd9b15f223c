// The capture's progress on stderr: a bar redrawn in place when stderr is a
// terminal (frames written, demo time, speed against real time, time left),
// otherwise nothing until the one summary line at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct progress_meter {
    bool terminal = false;
    std::uint64_t total_frames = 0;     // frames to be written (an estimate without --to)
    std::uint64_t end_ms = 0;           // demo time where the capture ends
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point drawn_at;
    bool on_screen = false;             // a bar is showing and needs wiping first
};

void begin_progress(progress_meter& meter, bool terminal, std::uint64_t total_frames,
                    std::uint64_t end_ms);
// After each frame: redraws the bar at most ten times a second.
void show_progress(progress_meter& meter, std::uint64_t frames_written, std::uint64_t demo_ms);
// Wipes the bar so that a message can be printed on a clean line.
void clear_progress(progress_meter& meter);
// Wall-clock seconds since begin_progress.
double progress_seconds(const progress_meter& meter);

// The bar's text, for a given state (no terminal codes), at most columns wide
// (0: any width): the bar gives way first, then the line is cut.
std::string progress_line(std::uint64_t frames_written, std::uint64_t total_frames,
                          std::uint64_t demo_ms, std::uint64_t end_ms, double wall_seconds,
                          int columns = 0);
