// The capture tool's command line: what to render and where to put it.
#pragma once

#include <string>

struct capture_options {
    // The demo is drawn at 4:3: its pyramid's projection is fixed at that shape,
    // and the forest's grid leaves strips at the sides of a wider frame.
    int width = 1440;           // the demo's picture
    int height = 1080;
    int pad_width = 0;          // the frame the picture is centred in; 0: no padding
    int pad_height = 0;
    int supersample = 1;        // drawn at this many times the size, then averaged down
    unsigned fps_num = 60;      // frames per fps_den seconds
    unsigned fps_den = 1;
    long long from_ms = 0;      // demo time of the first frame written
    long long to_ms = -1;       // frames from here on are not written; -1: to the end
    std::string output;         // video file (H.264 in MP4 unless the name says otherwise)
    std::string frames_dir;     // PNG frames and a WAV of the music instead of a video
    bool overwrite = false;     // an existing video or frames may be replaced
    bool never_overwrite = false;   // -n: refuse an existing one (as without -y), said outright
    bool quiet = false;         // errors only
    bool verbose = false;       // ffmpeg's own log too
    std::string codec = "h264"; // --codec: see video_codecs.h
    int crf = -1;               // -1: the codec's default
    std::string preset;         // "": the codec's default
    bool help = false;
    bool version = false;

    // The video goes to standard output as a stream (-o -).
    bool to_stdout() const { return output == "-"; }
    // The size of each frame written: the padded frame, or the picture itself.
    int frame_width() const { return pad_width ? pad_width : width; }
    int frame_height() const { return pad_width ? pad_height : height; }
};

// Reads the options; on a mistake returns false with a message that says what
// was wrong and what would be right.
bool parse_capture_options(int argc, const char* const* argv, capture_options* options,
                           std::string* error);

// The --help text.
const char* capture_usage();
// The --version text.
const char* capture_version();

// Where the video goes when neither -o nor --frames is given.
constexpr const char* default_video_name = "quiradel.mp4";
