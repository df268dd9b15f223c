// Frame times of a capture. Frame n is drawn at floor(n * 1000 * den / num) ms
// of demo time (the music starts at 0), always computed from n, so that a rate
// like 60000/1001 never drifts.
#pragma once

#include <cstdint>

struct frame_rate {
    unsigned num;   // frames per den seconds
    unsigned den;
};

// Demo time of frame n, ms.
std::uint64_t frame_ms(std::uint64_t frame, frame_rate rate);

// The first frame drawn at or after a demo time.
std::uint64_t first_frame_at(std::uint64_t ms, frame_rate rate);

// How many frames are drawn from from_ms up to, not including, to_ms.
std::uint64_t frames_between(std::uint64_t from_ms, std::uint64_t to_ms, frame_rate rate);
