/*
 * Splits one memory limit between the frames always held, the writing threads and the queue. Both
 * functions take the fixed costs off first and turn the room left into a queue depth, which is at
 * least one even when nothing is left.
 */
#include "tools/capture/frame_budget.h"

#include <algorithm>

namespace {

// A video queue deeper than this buys nothing: the encoder sets the pace.
constexpr std::size_t most_video_frames = 6;

// Equal sizes mean the frame is written as drawn, so no second buffer is counted.
std::size_t shaped_copy(std::size_t drawn_bytes, std::size_t written_bytes)
{
    return drawn_bytes == written_bytes ? 0 : written_bytes;
}

} // namespace

frame_budget video_frame_budget(std::size_t drawn_bytes, std::size_t written_bytes)
{
    frame_budget plan;
    // Those always held, and the feeder's: as drawn, shaped, in Y'CbCr.
    const std::size_t fixed = program_bytes + (frames_always_held + 1) * drawn_bytes +
                              shaped_copy(drawn_bytes, written_bytes) + written_bytes * 3 / 8;
    // Unshaped 8192 x 8192 frames in MiB: fixed is 128 + 6 * 256 + 96 = 1760, which leaves 288,
    // room for one queued frame.
    const std::size_t room = frame_memory_bytes > fixed ? frame_memory_bytes - fixed : 0;
    plan.queue_frames = std::clamp<std::size_t>(drawn_bytes ? room / drawn_bytes : most_video_frames, 1,
                                                most_video_frames);
    plan.bytes = fixed + plan.queue_frames * drawn_bytes;
    return plan;
}

frame_budget frames_frame_budget(std::size_t drawn_bytes, std::size_t written_bytes, unsigned most_writers)
{
    frame_budget plan;
    const std::size_t fixed = program_bytes + frames_always_held * drawn_bytes;
    const std::size_t per_writer = drawn_bytes + shaped_copy(drawn_bytes, written_bytes);
    // Gives up one writer at a time until a queued frame fits beside them. The break at one writer
    // also keeps the unsigned count from wrapping below zero.
    for (unsigned writers = std::max(1u, most_writers); writers >= 1; --writers) {
        const std::size_t used = fixed + writers * per_writer;
        const std::size_t room = frame_memory_bytes > used ? frame_memory_bytes - used : 0;
        const std::size_t queued = drawn_bytes ? room / drawn_bytes : 2 * writers;
        if (queued >= 1 || writers == 1) {
            plan.writers = writers;
            plan.queue_frames = std::clamp<std::size_t>(queued, 1, 2 * writers);
            break;
        }
    }
    plan.bytes = fixed + plan.writers * per_writer + plan.queue_frames * drawn_bytes;
    return plan;
}
