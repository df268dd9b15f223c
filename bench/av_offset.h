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
    // Each part's first frame as the screen showed it (its marker first
    // seen), 0 where not seen; and how late that sight can be, in ms.
    double shown_ns[4] = {};
    double shown_error_ms[4] = {};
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
    // Observed: when each part's first frame was on the screen, less when
    // the sink played the music at the part's start (the recording dated
    // by the server's clock); > 0 when the picture comes after its sound.
    // Known only where the marker was seen; the error is the dating's
    // spread about that moment and the screen watch's own.
    long part_frame[4] = {};   // the recording frame of each part's start
    bool observed[4] = {};
    double shown_after_heard_ms[4] = {};
    double observed_error_ms[4] = {};
    // Observed too: from the demo's call that starts the music to the sink
    // playing its first frame, the whole sound path, and the dating's error;
    // and the same at each part's start (the sink playing the music there,
    // less the call and the part's place in the music).
    bool part_latency_observed[4] = {};
    double part_latency_ms[4] = {};
    bool latency_observed = false;
    double observed_latency_ms = 0;
    double observed_latency_error_ms = 0;
};

// music: the MP3 decoded, 44100 Hz stereo, as the demo's sound library has it.
av_offsets measure_offsets(const std::vector<std::int16_t>& music,
                           const monitor_recording& recording, const av_moments& moments);
