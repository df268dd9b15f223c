// One capture's state, shared by the calls the headless backend makes into
// the capture (each frame, each message box, the demo's exit) and by the run.
#pragma once

#include "tools/capture/capture_options.h"
#include "tools/capture/capture_output.h"
#include "tools/capture/capture_timing.h"
#include "tools/capture/progress.h"

#include "platform/win32_types.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

// The parts last 60, 24, 20 and 20 seconds: without --to, the bar aims there,
// and a --from past it would wait for a frame that never comes.
constexpr std::uint64_t demo_length_ms = 124000;
constexpr DWORD clock_start = 1000;
constexpr const char* closing_message = "not final ;)";

// The demo's last message box.
struct message_box_seen {
    std::string caption;
    std::string text;
    UINT type = 0;
};

struct capture_session {
    capture_options options;
    frame_rate rate{60, 1};
    frame_shape shape;                      // from the frame drawn to the frame written
    std::uint64_t first_frame = 0;          // first frame written
    std::uint64_t stop_frame = UINT64_MAX;  // first frame not written
    std::uint64_t frames_seen = 0;          // frames the demo swapped
    bool writing = false;
    std::uint64_t first_written = 0;
    std::uint64_t written = 0;
    bool music_heard = false;               // the demo has started its music
    std::string music;                      // the MP3 under the frames, if any
    long long music_ms = -1;                // its length; -1: unknown
    long long music_start_ms = 0;           // where in it the first frame falls
    DWORD music_play_time = 0;              // the clock when the demo started the music
    std::vector<std::uint8_t> last_frame;   // the last frame written near the end, as drawn
    std::uint64_t last_index = 0;
    message_box_seen box;
    bool reached_stop = false;
    int stopped_by = 0;                     // the signal that stopped the capture
    bool failed = false;
    std::string failure;
    bool finished = false;
    bool kept = false;                      // the output holds the frames written
    capture_output output;
    progress_meter progress;
};

// The capture under way; null before it starts.
extern capture_session* session;

// A message of ours on stderr, on a line of its own below the bar.
void say(const std::string& text);
// The same for news that is not an error, which --quiet leaves out.
void note(const std::string& text);
