// Reading frames back without stalling the renderer. Each swap starts an
// asynchronous glReadPixels into a pixel-buffer object and then maps the one
// read ring_size swaps before, which the GPU finished long ago; its pixels go
// to the frame sink top row first: Mesa's pack inversion writes them so, and
// the sink reads straight from the mapping; without it the rows are turned
// here. So frames reach the sink three swaps late, always in order, each with
// the index and time it was drawn at. A sink may hold a frame (hold_frame):
// its buffer then stays mapped, and the capture's encoding threads read it
// there, while later frames go to other buffers; no frame is copied on the
// render thread.
// Limits: one context; the buffers are flushed (flush_frames) before the
// context is released and before the process exits. Dependencies: OpenGL 2.1
// buffers, GL 3.2 fences.
#include "platform/headless/egl_context.h"
#include "platform/headless/headless_internal.h"
#include "platform/headless/headless_platform.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace headless {

namespace {

struct pixel_buffer {
    GLuint buffer = 0;
    std::size_t capacity = 0;
    bool filled = false;      // read into, not yet handed over
    bool top_first = false;   // read with GL_PACK_INVERT_MESA
    int width = 0;
    int height = 0;
    std::uint64_t index = 0;
    DWORD time = 0;
    bool mapped = false;      // still mapped after its hand-over: held, or released since
    bool held = false;        // under hold_lock
};

constexpr std::size_t ring_size = 3;
// Frames held at once: the capture's queue and its threads' frames in hand
// stay far below this; it only bounds a sink that never releases.
constexpr std::size_t most_buffers = 64;

std::deque<pixel_buffer> buffers;   // a deque: its elements never move
std::deque<std::size_t> in_flight;  // filled buffers, oldest first
frame_sink sink;
std::uint64_t first_read = 0;
std::vector<std::uint8_t> picture;   // top row first, handed to the sink
std::size_t handing_over = 0;        // the buffer in the sink, + 1; 0 outside it

std::mutex hold_lock;
std::condition_variable released;

// A frame that is not read back is never waited for, and Mesa then queues
// frame after frame of commands, each holding its memory, until the first
// read-back: a capture from 100 s grew past a gigabyte and then stood still
// while the queue drained. So a skipped frame leaves a fence, and each swap
// waits for the one of ring_size frames before, as a read-back would.
std::array<GLsync, ring_size> skip_fences{};
std::size_t next_fence = 0;

void pace_skipped_frame()
{
    GLsync& fence = skip_fences[next_fence];
    next_fence = (next_fence + 1) % ring_size;
    if (fence) {
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{10} * 1000 * 1000 * 1000);
        glDeleteSync(fence);
    }
    fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void drop_skip_fences()
{
    for (GLsync& fence : skip_fences)
        if (fence) {
            glDeleteSync(fence);
            fence = nullptr;
        }
}

bool can_invert_rows()
{
    static const bool can = [] {
        const auto* names = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return names && std::string(names).find("GL_MESA_pack_invert") != std::string::npos;
    }();
    return can;
}

void unmap(pixel_buffer& b)
{
    if (!b.mapped)
        return;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, b.buffer);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    b.mapped = false;
}

void hand_over(std::size_t which)
{
    pixel_buffer& slot = buffers[which];
    slot.filled = false;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    const auto* mapped = static_cast<const std::uint8_t*>(
        glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY));
    if (mapped) {
        slot.mapped = true;
        const std::uint8_t* top_first = mapped;
        if (!slot.top_first) {
            const std::size_t row = static_cast<std::size_t>(slot.width) * 4;
            picture.resize(row * static_cast<std::size_t>(slot.height));
            for (int y = 0; y < slot.height; ++y)
                std::memcpy(picture.data() + row * static_cast<std::size_t>(y),
                            mapped + row * static_cast<std::size_t>(slot.height - 1 - y), row);
            top_first = picture.data();
        } else {
            handing_over = which + 1;
        }
        if (sink)
            sink(top_first, slot.width, slot.height, slot.index, slot.time);
        handing_over = 0;
        bool held = false;
        {
            std::lock_guard<std::mutex> hold(hold_lock);
            held = slot.held;
        }
        if (!held)
            unmap(slot);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

void hand_over_oldest()
{
    const std::size_t oldest = in_flight.front();
    in_flight.pop_front();
    hand_over(oldest);
}

// A buffer neither in flight nor held, unmapped; a new one while there are
// fewer than most_buffers, else the first one released.
std::size_t free_buffer()
{
    std::unique_lock<std::mutex> hold(hold_lock);
    for (;;) {
        for (std::size_t i = 0; i < buffers.size(); ++i)
            if (!buffers[i].filled && !buffers[i].held) {
                hold.unlock();
                unmap(buffers[i]);
                return i;
            }
        if (buffers.size() < most_buffers) {
            buffers.emplace_back();
            return buffers.size() - 1;
        }
        released.wait(hold);
    }
}

} // namespace

void set_frame_sink(frame_sink wanted)
{
    sink = std::move(wanted);
}

void set_first_frame_read(std::uint64_t frame_index)
{
    first_read = frame_index;
}

std::uint64_t hold_frame()
{
    if (!handing_over)
        return 0;
    std::lock_guard<std::mutex> hold(hold_lock);
    buffers[handing_over - 1].held = true;
    return handing_over;
}

void release_frame(std::uint64_t token)
{
    {
        std::lock_guard<std::mutex> hold(hold_lock);
        if (token == 0 || token > buffers.size())
            return;
        buffers[token - 1].held = false;
    }
    released.notify_all();
}

void read_back_frame(std::uint64_t frame_index, DWORD time)
{
    if (!sink || !gl_is_open())
        return;
    if (frame_index < first_read) {
        // Nothing to read; the sink still hears of the frame (no frame can
        // be in flight this early, so the order holds).
        pace_skipped_frame();
        sink(nullptr, gl_width(), gl_height(), frame_index, time);
        return;
    }
    drop_skip_fences();
    if (in_flight.size() >= ring_size)
        hand_over_oldest();

    const std::size_t which = free_buffer();
    pixel_buffer& slot = buffers[which];
    const int width = gl_width();
    const int height = gl_height();
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    if (!slot.buffer)
        glGenBuffers(1, &slot.buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    if (slot.capacity != bytes) {
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
        slot.capacity = bytes;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const bool invert = can_invert_rows();
    if (invert)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (invert)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    slot.filled = true;
    slot.top_first = invert;
    slot.width = width;
    slot.height = height;
    slot.index = frame_index;
    slot.time = time;
    in_flight.push_back(which);
}

void flush_frames()
{
    if (!gl_is_open())
        return;
    drop_skip_fences();
    while (!in_flight.empty())
        hand_over_oldest();
    // The context may go next: every mapping ends first, once its reader is done.
    std::unique_lock<std::mutex> hold(hold_lock);
    for (pixel_buffer& b : buffers) {
        released.wait(hold, [&] { return !b.held; });
        hold.unlock();
        unmap(b);
        hold.lock();
    }
}

} // namespace headless
