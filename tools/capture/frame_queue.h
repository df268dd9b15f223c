// Frames on their way from the renderer to the encoding threads: a bounded
// queue of pixel buffers, recycled so that a long capture allocates nothing
// after its first few frames. When the encoders fall behind, push waits: the
// renderer never runs more than a few frames ahead of what is written.
// A frame is either copied into a buffer of the queue's own, or held where
// the read-back put it and given back to it, by its release call, once the
// encoder has taken it: the render thread then copies nothing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

using frame_release = void (*)(std::uint64_t token);

struct queued_frame {
    const std::uint8_t* pixels = nullptr;   // RGBA, top row first: rgba's or a held frame's
    std::vector<std::uint8_t> rgba;         // the copy, when the frame was copied
    std::uint64_t hold = 0;                 // the held frame's token, else 0
    frame_release release = nullptr;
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
// Queues a frame that stays where it is until release(hold) is called, on
// recycling or at once if the queue is closed; waits while the queue is full.
void push_held_frame(frame_queue& queue, const std::uint8_t* rgba, int width, int height,
                     std::uint64_t index, std::uint64_t sequence, std::uint64_t hold, frame_release release);
// Takes the oldest frame; false once the queue is closed and empty.
bool pop_frame(frame_queue& queue, queued_frame* frame);
// Gives a buffer back for reuse, or a held frame back to its owner.
void recycle_frame(frame_queue& queue, queued_frame* frame);
// No more frames will come; poppers drain what is left, then stop.
void close_queue(frame_queue& queue);
