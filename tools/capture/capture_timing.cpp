#include "tools/capture/capture_timing.h"

std::uint64_t frame_ms(std::uint64_t frame, frame_rate rate)
{
    return frame * 1000u * rate.den / rate.num;
}

std::uint64_t first_frame_at(std::uint64_t ms, frame_rate rate)
{
    // floor(n * 1000 * den / num) >= ms holds exactly when n * 1000 * den >= ms * num.
    const std::uint64_t per_frame = 1000ull * rate.den;
    return (ms * rate.num + per_frame - 1) / per_frame;
}

std::uint64_t frames_between(std::uint64_t from_ms, std::uint64_t to_ms, frame_rate rate)
{
    return to_ms <= from_ms ? 0 : first_frame_at(to_ms, rate) - first_frame_at(from_ms, rate);
}
