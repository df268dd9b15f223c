#include "bench/record_dating.h"

namespace {

constexpr int frame_bytes = 4;

} // namespace

recording_date date_of(const record_timing& t)
{
    // Modulo 2^64, then signed: a wrapped negative latency comes out negative.
    const auto waiting_usec = static_cast<std::int64_t>(t.source_usec - t.sink_usec);
    const std::int64_t frames = t.write_index / frame_bytes + waiting_usec * recording_rate / 1'000'000;
    return {static_cast<long>(frames), t.handled_ns - static_cast<std::int64_t>(t.transport_usec) * 1000, t.handled_ns};
}
