// The capture tool's command line: what to render and where to put it.
#pragma once

#include <string>

struct capture_options {
    int width = 1280;
    int height = 720;
    unsigned fps_num = 60;      // frames per fps_den seconds
    unsigned fps_den = 1;
    long long from_ms = 0;      // demo time of the first frame written
    long long to_ms = -1;       // frames from here on are not written; -1: to the end
    std::string output;         // video file (H.264 in MP4 unless the name says otherwise)
    std::string frames_dir;     // PNG frames and a WAV of the music instead of a video
    bool help = false;
};

// Reads the options; on a mistake returns false with a message that says what
// was wrong and what would be right.
bool parse_capture_options(int argc, const char* const* argv, capture_options* options,
                           std::string* error);

// The --help text.
const char* capture_usage();

// Where the video goes when neither -o nor --frames is given.
constexpr const char* default_video_name = "quiradel.mp4";
