// The video: raw frames, converted to Y'CbCr 4:2:0, piped into the ffmpeg
// command-line tool, which encodes them (H.264 unless another codec is chosen)
// and muxes the music in from its MP3, starting at the moment the
// demo started it. The pipe is fed from a thread of its own, so the renderer
// goes on with the next frame while ffmpeg takes this one.
#pragma once

#include "tools/capture/capture_timing.h"
#include "tools/capture/child_process.h"
#include "tools/capture/frame_queue.h"
#include "tools/capture/frame_shape.h"
#include "tools/capture/row_workers.h"
#include "tools/capture/video_codecs.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

struct video_plan {
    std::string ffmpeg;          // path of the program
    std::string file;            // the video
    std::string container;       // ffmpeg's name of its format; empty: from the file's name
    std::string ending;          // the file's ending ("mp4", "webm"), which picks the sound's codec
    const video_codec* codec = nullptr;   // null: the default, H.264
    int crf = -1;                // -1: the codec's default
    std::string preset;          // "": the codec's default
    bool verbose = false;        // ffmpeg's own log passed through
    bool shortest = false;       // a stream: the sound ends with the frames
    int width = 0;               // the frames written
    int height = 0;
    unsigned cores = 0;          // the encoder's threads are set for them; 0: the cores this process may use
    frame_shape shape;           // from the frames drawn to those written
    frame_rate rate{60, 1};
    std::string music;           // MP3 path; empty for a silent video
    long long music_start_ms = 0;   // position in the music at the first frame; < 0: it starts later
    long long length_ms = -1;       // audio length; -1: the music to its end
};

// ffmpeg's whole argument vector for the plan (argv[0] included).
std::vector<std::string> ffmpeg_arguments(const video_plan& plan);
// ffmpeg's arguments to copy the video of source into the plan's file with
// the music once more, cut to the plan's length: a video stopped before the
// end keeps its sound for as long as its frames, not to the music's end.
// video_start: the video's first time in source as ffprobe says it ("0.023"),
// taken back out so that picture and sound stay where they were; "" for 0.
std::vector<std::string> audio_cut_arguments(const video_plan& plan, const std::string& source,
                                             const std::string& video_start);

struct video_writer {
    child_process ffmpeg;
    frame_queue queue;
    std::thread feeder;
    row_workers converters;            // the feeder's helpers with each frame
    std::atomic<bool> broken{false};   // ffmpeg stopped reading
    frame_shape shape;
    video_plan plan;
    bool started = false;
};

bool start_video(video_writer& video, const video_plan& plan, std::string* error);
// Lets ffmpeg finish the file; false with the reason when it did not.
bool finish_video(video_writer& video, std::string* error);
