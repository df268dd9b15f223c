// The video: raw frames, converted to Y'CbCr 4:2:0, piped into the ffmpeg
// command-line tool, which encodes them as H.264 and muxes the music in from its MP3, starting at the moment the
// demo started it. The pipe is fed from a thread of its own, so the renderer
// goes on with the next frame while ffmpeg takes this one.
#pragma once

#include "tools/capture/capture_timing.h"
#include "tools/capture/child_process.h"
#include "tools/capture/frame_queue.h"
#include "tools/capture/frame_shape.h"
#include "tools/capture/row_workers.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

struct video_plan {
    std::string ffmpeg;          // path of the program
    std::string file;            // the video
    std::string container;       // ffmpeg's name of its format; empty: from the file's name
    int width = 0;               // the frames written
    int height = 0;
    frame_shape shape;           // from the frames drawn to those written
    frame_rate rate{60, 1};
    std::string music;           // MP3 path; empty for a silent video
    long long music_start_ms = 0;   // position in the music at the first frame; < 0: it starts later
    long long length_ms = -1;       // audio length; -1: the music to its end
};

// ffmpeg's whole argument vector for the plan (argv[0] included).
std::vector<std::string> ffmpeg_arguments(const video_plan& plan);

struct video_writer {
    child_process ffmpeg;
    frame_queue queue;
    std::thread feeder;
    row_workers converters;            // the feeder's helpers with each frame
    std::atomic<bool> broken{false};   // ffmpeg stopped reading
    frame_shape shape;
    bool started = false;
};

bool start_video(video_writer& video, const video_plan& plan, std::string* error);
// Lets ffmpeg finish the file; false with the reason when it did not.
bool finish_video(video_writer& video, std::string* error);
