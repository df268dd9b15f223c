// Where the picture stands against the music the viewer hears, from the
// recording of what the sound server played and the probe's moments.
#pragma once

#include "bench/monitor_recording.h"

#include <cstdint>
#include <string>
#include <vector>

// Demo time at which each part begins: the sum of the earlier parts' lengths.
constexpr double part_start_ms[4] = {0, 60000, 84000, 104000};

struct av_moments {
    double music_started_ns = 0;     // FSOUND_Stream_Play's call
    double first_frame_ns[4] = {};   // each part's first frame swapped
};

struct av_offsets {
    bool measured = false;
    std::string error;
    // At each part's first frame, how far the picture is behind the music
    // as the sink played it, beyond the sound path's own latency: the time
    // from the music's start to the frame, less the recording's frames from
    // the music's first to the part's start (its length, and any gaps where
    // the stream ran dry).
    double lag_ms[4] = {};
    // The gaps by the last part's start: music the sink played late.
    double music_lost_ms = 0;
};

// music: the MP3 decoded, 44100 Hz stereo, as the demo's sound library has it.
av_offsets measure_offsets(const std::vector<std::int16_t>& music,
                           const monitor_recording& recording, const av_moments& moments);
