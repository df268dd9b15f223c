// On libpulse's simple API, in 10 ms fragments.
// Dependencies: libpulse-simple.
#include "bench/monitor_recording.h"

#include "bench/clock_ms.h"

#include <pulse/error.h>
#include <pulse/simple.h>

namespace {

constexpr int fragment_frames = recording_rate / 100;

void record(pa_simple* stream, monitor_recording* r)
{
    std::vector<std::int16_t> fragment(static_cast<std::size_t>(fragment_frames) * 2);
    while (!r->stopping) {
        int error = 0;
        if (pa_simple_read(stream, fragment.data(), fragment.size() * sizeof(std::int16_t), &error) < 0) {
            r->error = pa_strerror(error);
            break;
        }
        const std::int64_t now = monotonic_ns();
        r->samples.insert(r->samples.end(), fragment.begin(), fragment.end());
        const pa_usec_t latency = pa_simple_get_latency(stream, &error);
        if (latency != static_cast<pa_usec_t>(-1))
            r->dates.push_back({static_cast<long>(r->samples.size() / 2),
                                now - static_cast<std::int64_t>(latency) * 1000, now});
    }
    pa_simple_free(stream);
}

} // namespace

bool start_recording(const std::string& server, const std::string& source, monitor_recording* r)
{
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = recording_rate;
    spec.channels = 2;
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(fragment_frames * 4);
    int error = 0;
    pa_simple* stream = pa_simple_new(server.c_str(), "quiradel-bench", PA_STREAM_RECORD,
                                      source.c_str(), "what the demo played", &spec, nullptr,
                                      &attributes, &error);
    if (!stream) {
        r->error = std::string("cannot record ") + source + ": " + pa_strerror(error);
        return false;
    }
    r->reader = std::thread(record, stream, r);
    return true;
}

void stop_recording(monitor_recording* r)
{
    r->stopping = true;
    if (r->reader.joinable())
        r->reader.join();
}
