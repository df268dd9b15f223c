// Dating a recording of a sound server's source by the server's own clock:
// the arithmetic, apart from libpulse.
#pragma once

#include <cstdint>

constexpr int recording_rate = 44100;   // 16-bit stereo

// A date of the recording: recording frame `frames` (it may lie past what was
// read so far, or before it) was played by the sink at `played_ns` on
// CLOCK_MONOTONIC, by one of the server's timing replies; `read_ns` is when
// the reply arrived.
struct recording_date {
    long frames;
    std::int64_t played_ns;
    std::int64_t read_ns;
};

// One of the server's timing replies for a record stream, as libpulse gives
// it (pa_timing_info), with the moment it was handled on CLOCK_MONOTONIC.
struct record_timing {
    std::int64_t handled_ns;
    std::uint64_t transport_usec;   // the reply's way from the server to us
    std::int64_t write_index;       // bytes the server had put in the stream
    // What waits in the source (0 for a monitor on this server). Unsigned in
    // libpulse's structure; a negative one would arrive wrapped round, and
    // the sums modulo 2^64 come out right either way.
    std::uint64_t source_usec;
    // The monitored sink's latency: a monitor gets the sink's sound as it is
    // mixed, this long before the sink plays it.
    std::uint64_t sink_usec;
};

// The recording frame that the sink plays at the reply's server-side moment,
// and that moment: the write index less what still waits in the sink and more
// what waits in the source (libpulse's own reckoning of a record stream's
// time), and the handling time less the reply's transport.
recording_date date_of(const record_timing& t);
