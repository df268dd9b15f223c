// Recording a sound server's source (the null sink's monitor) with libpulse's
// asynchronous API, on a threaded main loop of the bench's own: what the sink
// played, frame after frame, and when it played it by the server's own clock.
#pragma once

#include "bench/record_dating.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct monitor_recording {
    std::vector<std::int16_t> samples;   // interleaved stereo
    std::vector<recording_date> dates;   // one per timing reply
    std::string error;
    // Running (monitor_recording.cpp):
    void* loop = nullptr;
    void* stream = nullptr;
    void* context = nullptr;
    std::atomic<bool> stopping{false};
    std::atomic<bool> flowing{false};   // the sink plays what it is given at once
    std::thread asker;   // asks the server for its timing every few ms
};

// Connects and starts reading; false (with the reason in error) if it cannot.
bool start_recording(const std::string& server, const std::string& source, monitor_recording* r);
// Until the sink takes new sound at once: an idle null sink has mixed up to
// 2 s of silence ahead, and sound started before it has played that out
// would start that much late. False if it does not within the time.
bool wait_for_flow(monitor_recording* r, int within_ms);
void stop_recording(monitor_recording* r);
