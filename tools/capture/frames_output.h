// PNG frames: each frame written as DIR/frame_NNNNNN.png (N the demo's frame
// number, so its time is N / fps) by a few threads at once; PNG compression is
// what costs, and every frame is a file of its own.
#pragma once

#include "tools/capture/frame_queue.h"
#include "tools/capture/frame_shape.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct frames_writer {
    std::string dir;
    frame_shape shape;   // unset (frame_width 0): frames are written as drawn
    frame_queue queue;
    std::vector<std::thread> workers;
    std::atomic<bool> broken{false};
    std::atomic<std::uint64_t> whole{0};   // frames written to the end
    std::mutex error_lock;
    std::string error;
};

// The name of frame n's file in dir.
std::string frame_file_name(const std::string& dir, std::uint64_t frame);
// Where a file is written until it is whole: a hidden name beside it, which
// no reader of the finished files takes for one of them.
std::string partial_name(const std::string& file);

// Writes one RGBA picture (top row first) as an RGB PNG.
bool write_png(const std::string& file, const std::uint8_t* rgba, int width, int height);

// How many threads write PNG frames: each holds a frame and its shaped copy
// besides those in the queue, so frames of hundreds of MiB get only one.
unsigned frame_writer_count(std::size_t frame_bytes, unsigned cores);

// Starts the writing threads over a queue of queue_frames (the frame budget's).
void start_frames(frames_writer& frames, const std::string& dir, unsigned threads, std::size_t queue_frames);
bool finish_frames(frames_writer& frames, std::string* error);
