// How many frames a capture holds at once, so that the whole process stays
// under one figure at every size. Measured at 8192 x 8192 (256 MiB a frame),
// five frames' worth is there whatever the queue: the GL framebuffer's colour
// and depth, Mesa's copy for the read-back and ours, and the last frame kept
// for the closing box; the program itself takes about 100 MiB more. Then the
// frames in the queue, and each writing thread's frame with its shaped copy
// (and, for the video, its Y'CbCr copy). Supersampling counts in as the
// larger drawn frame.
#pragma once

#include <cstddef>

// 2 GiB: room for one frame in the queue at the largest sizes, and for the
// usual few at any video size.
constexpr std::size_t frame_memory_bytes = std::size_t{2048} << 20;
constexpr std::size_t program_bytes = std::size_t{128} << 20;
constexpr std::size_t frames_always_held = 5;

struct frame_budget {
    std::size_t queue_frames = 1;
    unsigned writers = 1;
    std::size_t bytes = 0;   // the most the frames take together
};

// drawn_bytes: a frame as drawn; written_bytes: as written (padded or averaged
// down; equal when nothing is shaped). most_writers: the threads wanted.
frame_budget video_frame_budget(std::size_t drawn_bytes, std::size_t written_bytes);
frame_budget frames_frame_budget(std::size_t drawn_bytes, std::size_t written_bytes, unsigned most_writers);
