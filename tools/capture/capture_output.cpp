/*
 * Passes each step of a capture on to the video or the frames folder through a table of calls.
 * prepare_output picks that table and must run first: starting, writing and finishing go through
 * output.kind, null until then.
 */
#include "tools/capture/capture_output.h"

#include "platform/headless/headless_platform.h"

bool prepare_output(capture_output& output, capture_options& options, std::string* error)
{
    output.kind = options.frames_dir.empty() ? &video_target : &frames_target;
    return output.kind->prepare(output, options, error);
}

bool start_output(capture_output& output, const output_start& start, std::string* error)
{
    // Set before the kind's own start runs, so output_trouble asks the kind even after a failed
    // start.
    output.started = true;
    return output.kind->start(output, start, error);
}

void write_frame(capture_output& output, const std::uint8_t* rgba, int width, int height,
                 std::uint64_t index, std::uint64_t sequence)
{
    // The read-back's own buffer goes to the encoders; it is copied only
    // where the read-back cannot lend it.
    frame_queue& queue = output.kind->queue(output);
    // Zero means nothing was lent; otherwise the queue also gets release_frame, to hand the buffer
    // back.
    if (const std::uint64_t hold = headless::hold_frame())
        push_held_frame(queue, rgba, width, height, index, sequence, hold, headless::release_frame);
    else
        push_frame(queue, rgba, width, height, index, sequence);
}

std::string output_trouble(capture_output& output)
{
    return output.started ? output.kind->trouble(output) : std::string();
}

bool finish_output(capture_output& output, output_end& end, std::string* error)
{
    return output.kind->finish(output, end, error);
}

void set_capacity(frame_queue& queue, std::size_t frames)
{
    std::lock_guard<std::mutex> hold(queue.lock);
    queue.capacity = frames;
}
