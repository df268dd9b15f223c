// Watching the X server's screen for the probe's markers: Xvfb keeps its
// screen in a file (-fbdir) in X's window-dump layout, mapped here; a thread
// of the bench's own reads the pixel at the demo window's top left every
// quarter millisecond and dates the first sight of each part's marker on the
// monotonic clock. That is when the part's first frame was on the screen,
// whatever the demo thinks.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// The probe's markers (av_probe_main.cpp): R, G, B for each part.
constexpr unsigned char av_marker_colour[4][3] = {{255, 0, 254}, {254, 0, 255}, {255, 1, 254}, {254, 1, 255}};

struct screen_watch {
    const unsigned char* map = nullptr;
    std::size_t map_size = 0;
    std::size_t pixel_at = 0;   // the byte offset of the watched pixel
    std::atomic<bool> stopping{false};
    std::thread watcher;
    std::int64_t seen_ns[4] = {};   // 0: not seen
    double longest_gap_ms = 0;      // the longest time between two looks
    long looks = 0;
};

// file: Xvfb's screen; x, y: the pixel to watch, from the screen's top left.
bool start_screen_watch(const std::string& file, int x, int y, screen_watch* w, std::string* why);
void stop_screen_watch(screen_watch* w);
