/*
 * Passes frames between threads through a bounded queue guarded by one mutex and one condition
 * variable. Pushers wait for room and poppers for a frame, both on the same variable, so each
 * change wakes all of them. A popped frame goes back through recycle_frame, which keeps its buffer
 * for a later push or releases the held pixels.
 */
#include "tools/capture/frame_queue.h"

#include <algorithm>
#include <cstring>

void push_frame(frame_queue& queue, const std::uint8_t* rgba, int width, int height,
                std::uint64_t index, std::uint64_t sequence)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    std::unique_lock<std::mutex> hold(queue.lock);
    queue.changed.wait(hold, [&] { return queue.waiting.size() < queue.capacity || queue.closed; });
    if (queue.closed)
        return;
    queued_frame frame;
    // A recycled buffer keeps its allocation, so the resize below allocates only if this frame is
    // larger than it can hold.
    if (!queue.spare.empty()) {
        frame.rgba = std::move(queue.spare.back());
        queue.spare.pop_back();
    }
    hold.unlock();
    // The copy runs outside the lock so that the encoders go on meanwhile.
    frame.rgba.resize(bytes);
    std::memcpy(frame.rgba.data(), rgba, bytes);
    // Stays valid when the frame is moved through the queue, as moving a vector hands over its
    // storage.
    frame.pixels = frame.rgba.data();
    frame.width = width;
    frame.height = height;
    frame.index = index;
    frame.sequence = sequence;
    hold.lock();
    queue.waiting.push_back(std::move(frame));
    queue.changed.notify_all();
}

void push_held_frame(frame_queue& queue, const std::uint8_t* rgba, int width, int height,
                     std::uint64_t index, std::uint64_t sequence, std::uint64_t hold, frame_release release)
{
    std::unique_lock<std::mutex> hold_queue(queue.lock);
    queue.changed.wait(hold_queue, [&] { return queue.waiting.size() < queue.capacity || queue.closed; });
    if (queue.closed) {
        // Unlocked first, so that the owner's release call never runs under the queue's lock.
        hold_queue.unlock();
        release(hold);
        return;
    }
    queued_frame frame;
    frame.pixels = rgba;
    frame.hold = hold;
    frame.release = release;
    frame.width = width;
    frame.height = height;
    frame.index = index;
    frame.sequence = sequence;
    queue.waiting.push_back(std::move(frame));
    queue.changed.notify_all();
}

bool pop_frame(frame_queue& queue, queued_frame* frame)
{
    std::unique_lock<std::mutex> hold(queue.lock);
    queue.changed.wait(hold, [&] { return !queue.waiting.empty() || queue.closed; });
    // Tested instead of closed, so frames queued before the close are still handed out.
    if (queue.waiting.empty())
        return false;
    *frame = std::move(queue.waiting.front());
    queue.waiting.pop_front();
    queue.changed.notify_all();
    return true;
}

void recycle_frame(frame_queue& queue, queued_frame* frame)
{
    frame->pixels = nullptr;
    // Zero marks a copied frame, so a held frame needs a token other than 0 or it is never
    // released.
    if (frame->hold) {
        frame->release(frame->hold);
        frame->hold = 0;
        return;
    }
    std::lock_guard<std::mutex> hold(queue.lock);
    queue.spare.push_back(std::move(frame->rgba));
    frame->rgba.clear();
}

void close_queue(frame_queue& queue)
{
    std::lock_guard<std::mutex> hold(queue.lock);
    queue.closed = true;
    queue.changed.notify_all();
}
