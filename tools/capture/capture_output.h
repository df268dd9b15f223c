// The capture's output as the run sees it, whether a video or a folder of PNG
// frames: made ready before the demo starts (every mistake that can be known
// then), started at the first frame written, fed frame by frame, and finished
// at the end. The run never asks which one it has; each kind fills in the
// table of calls below (video_target.cpp, frames_target.cpp).
#pragma once

#include "tools/capture/capture_options.h"
#include "tools/capture/capture_timing.h"
#include "tools/capture/frame_shape.h"
#include "tools/capture/frames_output.h"
#include "tools/capture/video_output.h"

#include <cstdint>
#include <string>

// What is known at the first frame written.
struct output_start {
    frame_shape shape;             // from the frame drawn to the frame written
    frame_rate rate{60, 1};
    std::size_t frame_bytes = 0;   // of each frame as drawn
    std::string music;             // the MP3 under the frames; empty: none
    long long music_ms = -1;       // its length
    long long music_start_ms = 0;  // where in it the first frame falls
    long long length_ms = -1;      // the frames' length when known up front (--to)
};

// How the capture ended, for the output to finish by.
struct output_end {
    bool failed = false;           // the capture failed
    bool given_up = false;         // a second signal: keep nothing half made
    bool cut = false;              // stopped or failed before the end
    frame_rate rate{60, 1};
    std::uint64_t first_written = 0;
    std::uint64_t written = 0;     // frames handed over; on return, those kept whole
    std::string music;
    long long music_start_ms = 0;
    bool kept = false;             // on return: the output holds the frames kept
};

struct capture_output;

struct output_kind {
    // The summary's words for where the frames went: "to FILE", "as PNG frames in DIR".
    std::string (*place)(const capture_output& output);
    bool (*prepare)(capture_output& output, capture_options& options, std::string* error);
    bool (*start)(capture_output& output, const output_start& start, std::string* error);
    frame_queue& (*queue)(capture_output& output);
    // Why the output cannot take more frames; empty while it can.
    std::string (*trouble)(capture_output& output);
    bool (*finish)(capture_output& output, output_end& end, std::string* error);
};

struct capture_output {
    const output_kind* kind = nullptr;
    std::string where;        // the video or the folder, as messages name it
    bool started = false;
    bool overwrite = false;
    std::string video_part;   // the video until it is whole
    std::string staging;      // new frames until they replace earlier ones
    std::string ffmpeg;
    std::string container;    // ffmpeg's name of the format
    std::string ending;       // the file name's ending, which picks the sound's codec
    const video_codec* codec = nullptr;
    int crf = -1;
    std::string preset;
    bool verbose = false;
    bool music_written = false;   // music.wav beside the frames
    video_writer video;
    frames_writer frames;
};

// How many frames the queue holds (see frame_budget.h).
void set_capacity(frame_queue& queue, std::size_t frames);

extern const output_kind video_target;
extern const output_kind frames_target;

// Chooses the kind from the options and checks what can be checked now.
bool prepare_output(capture_output& output, capture_options& options, std::string* error);
bool start_output(capture_output& output, const output_start& start, std::string* error);
void write_frame(capture_output& output, const std::uint8_t* rgba, int width, int height,
                 std::uint64_t index, std::uint64_t sequence);
std::string output_trouble(capture_output& output);
bool finish_output(capture_output& output, output_end& end, std::string* error);
