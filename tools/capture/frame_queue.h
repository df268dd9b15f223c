// Frames on their way from the renderer to the encoding threads: a bounded
// queue of pixel buffers, recycled so that a long capture allocates nothing
// after its first few frames. When the encoders fall behind, push waits: the
// renderer never runs more than a few frames ahead of what is written.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

struct queued_frame {
    std::vector<std::uint8_t> rgba;   // top row first
    int width = 0;
    int height = 0;
    std::uint64_t index = 0;          // the demo's frame number
    std::uint64_t sequence = 0;       // 0 for the first frame written
};

struct frame_queue {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<queued_frame> waiting;
    std::vector<std::vector<std::uint8_t>> spare;
    std::size_t capacity = 6;
    bool closed = false;
};

// Frames as large as 8192 x 8192 take 256 MiB each: no more PNG writers are
// started than there are frames of this many bytes (the queue's own depth is
// the frame budget's).
constexpr std::size_t queue_bytes = std::size_t{384} << 20;

// Copies a frame in; waits while the queue is full.
void push_frame(frame_queue& queue, const std::uint8_t* rgba, int width, int height,
                std::uint64_t index, std::uint64_t sequence);
// Takes the oldest frame; false once the queue is closed and empty.
bool pop_frame(frame_queue& queue, queued_frame* frame);
// Gives a buffer back for reuse.
void recycle_frame(frame_queue& queue, queued_frame* frame);
// No more frames will come; poppers drain what is left, then stop.
void close_queue(frame_queue& queue);
