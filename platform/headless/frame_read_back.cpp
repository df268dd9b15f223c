// Reading frames back without stalling the renderer. Each swap starts an
// asynchronous glReadPixels into one of three pixel-buffer objects and then
// maps the oldest one, which the GPU finished long ago; its pixels go to the
// frame sink top row first: Mesa's pack inversion writes them so, and the
// sink reads straight from the mapping; without it the rows are turned here. So frames reach the sink three swaps late,
// always in order, each with the index and time it was drawn at.
// Limits: one context; the ring is flushed (flush_frames) before the context
// is released and before the process exits. Dependencies: OpenGL 2.1 buffers.
#include "platform/headless/egl_context.h"
#include "platform/headless/headless_internal.h"
#include "platform/headless/headless_platform.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace headless {

namespace {

struct pending_frame {
    GLuint buffer = 0;
    std::size_t capacity = 0;
    bool filled = false;
    bool top_first = false;   // read with GL_PACK_INVERT_MESA
    int width = 0;
    int height = 0;
    std::uint64_t index = 0;
    DWORD time = 0;
};

constexpr std::size_t ring_size = 3;

std::array<pending_frame, ring_size> ring;
std::size_t next_slot = 0;   // where the next frame goes; also the oldest filled one
frame_sink sink;
std::uint64_t first_read = 0;
std::vector<std::uint8_t> picture;   // top row first, handed to the sink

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

void hand_over(pending_frame& slot)
{
    if (!slot.filled)
        return;
    slot.filled = false;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    const auto* mapped = static_cast<const std::uint8_t*>(
        glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY));
    if (mapped) {
        const std::uint8_t* top_first = mapped;
        if (!slot.top_first) {
            const std::size_t row = static_cast<std::size_t>(slot.width) * 4;
            picture.resize(row * static_cast<std::size_t>(slot.height));
            for (int y = 0; y < slot.height; ++y)
                std::memcpy(picture.data() + row * static_cast<std::size_t>(y),
                            mapped + row * static_cast<std::size_t>(slot.height - 1 - y), row);
            top_first = picture.data();
        }
        if (sink)
            sink(top_first, slot.width, slot.height, slot.index, slot.time);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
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

void read_back_frame(std::uint64_t frame_index, DWORD time)
{
    if (!sink || !gl_is_open())
        return;
    if (frame_index < first_read) {
        // Nothing to read; the sink still hears of the frame (no frame of the
        // ring can be pending this early, so the order holds).
        pace_skipped_frame();
        sink(nullptr, gl_width(), gl_height(), frame_index, time);
        return;
    }
    drop_skip_fences();
    pending_frame& slot = ring[next_slot];
    next_slot = (next_slot + 1) % ring_size;
    // This slot holds the oldest frame of the ring: hand it over before reuse.
    hand_over(slot);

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
    slot = pending_frame{slot.buffer, slot.capacity, true, invert, width, height, frame_index, time};
}

void flush_frames()
{
    if (!gl_is_open())
        return;
    drop_skip_fences();
    for (std::size_t i = 0; i < ring_size; ++i) {
        hand_over(ring[next_slot]);
        next_slot = (next_slot + 1) % ring_size;
    }
}

} // namespace headless
