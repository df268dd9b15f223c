// Recording a sound server's source (the null sink's monitor) on a thread of
// the bench's own: what the sink played, frame after frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

constexpr int recording_rate = 44100;   // 16-bit stereo

// A fragment's date: after `frames` recorded frames, the monotonic time at
// which the last of them was played by the sink, by the server's own
// account (the read's time less the record stream's latency as it says).
struct recording_date {
    long frames;
    std::int64_t played_ns;
    std::int64_t read_ns;   // when the fragment was read
};

struct monitor_recording {
    std::vector<std::int16_t> samples;   // interleaved stereo
    std::vector<recording_date> dates;   // one per fragment read
    std::string error;
    // Running:
    std::atomic<bool> stopping{false};
    std::thread reader;
};

// Connects and starts reading; false (with the reason in error) if it cannot.
bool start_recording(const std::string& server, const std::string& source, monitor_recording* r);
void stop_recording(monitor_recording* r);
