/*
 * Writes queued frames as numbered PNG files on several threads. start_frames launches workers
 * that pop a frame, shape it if needed, write it under a partial name and rename it. The first
 * failure is kept and closes the queue, which stops the pushers too. finish_frames closes the
 * queue, joins the workers and reports that failure.
 */
#include "tools/capture/frames_output.h"
#include "tools/capture/part_file.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

std::string frame_file_name(const std::string& dir, std::uint64_t frame)
{
    // Six digits are a minimum: frame 42 gives frame_000042.png, and longer numbers simply grow.
    // Even a 20-digit number fits in the 32 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
    return dir + "/" + name;
}

bool write_png(const std::string& file, const std::uint8_t* rgba, int width, int height)
{
    std::FILE* out = create_own_file(file);
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports an error by jumping back here with a value other than 0, which leads to the
    // else branch, so the cleanup below runs either way.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        // Fast compression: frames are many, and this is what a capture waits on.
        png_set_compression_level(png, 3);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // The framebuffer's alpha means nothing on screen: drop it.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y)
            png_write_row(png, rgba + row * static_cast<std::size_t>(y));
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // fclose comes first so that the file is closed even after a failure. Its result counts
    // because buffered bytes may reach the disk only now.
    return std::fclose(out) == 0 && ok;
}

// Gives out/.frame_000042.png.part for out/frame_000042.png: the same directory, so the rename
// does not cross file systems.
std::string partial_name(const std::string& file)
{
    const auto slash = file.find_last_of('/');
    const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
    return file.substr(0, at) + "." + file.substr(at) + ".part";
}

namespace {

void fail_frames(frames_writer* frames, const std::string& error)
{
    std::lock_guard<std::mutex> hold(frames->error_lock);
    // Later failures on other threads do not replace the first message.
    if (!frames->broken)
        frames->error = error;
    frames->broken = true;
    close_queue(frames->queue);
}

void write_frames(frames_writer* frames)
{
    queued_frame frame;
    std::vector<std::uint8_t> shaped;
    const frame_shape& shape = frames->shape;
    // A frame width of 0 means that no shape was set.
    const bool as_drawn = shape.frame_width == 0 || shape.changes_nothing();
    while (pop_frame(frames->queue, &frame)) {
        // After a failure the rest of the queue is still drained, so that held frames go back to
        // their owner.
        if (frames->broken) {
            recycle_frame(frames->queue, &frame);
            continue;
        }
        // Written under a name of its own and renamed when whole, so a full
        // disk or a stopped capture leaves no frame cut short.
        const std::string name = frame_file_name(frames->dir, frame.index);
        const std::string part = partial_name(name);
        if (!as_drawn)
            shape_frame(frame.pixels, shape, &shaped);
        const bool written =
            (as_drawn ? write_png(part, frame.pixels, frame.width, frame.height)
                      : write_png(part, shaped.data(), shape.frame_width, shape.frame_height)) &&
            std::rename(part.c_str(), name.c_str()) == 0;
        if (written) {
            ++frames->whole;
        } else {
            // Copied before std::remove, which can change errno.
            const std::string cause = std::strerror(errno);
            std::remove(part.c_str());
            fail_frames(frames, "cannot write " + name + ": " + cause);
        }
        recycle_frame(frames->queue, &frame);
    }
}

void work(frames_writer* frames)
{
    // An exception that left a thread's function would end the whole program, so running out of
    // memory becomes an ordinary capture error here.
    try {
        write_frames(frames);
    } catch (const std::bad_alloc&) {
        const frame_shape& shape = frames->shape;
        fail_frames(frames, "not enough memory to write frames of " + std::to_string(shape.frame_width) + "x" +
                                std::to_string(shape.frame_height) +
                                ": choose a smaller --size, --pad or --supersample");
    }
}

} // namespace

unsigned frame_writer_count(std::size_t frame_bytes, unsigned cores)
{
    // Leaves one core to the rest of the capture: 8 cores allow 7 writers, and 1 core, or a count
    // of 0, still allows one.
    const unsigned most = std::min(8u, std::max(2u, cores) - 1);
    // For frames of 256 MiB, 384 / 256 gives a single writer.
    const std::size_t fit = frame_bytes ? queue_bytes / frame_bytes : most;
    return static_cast<unsigned>(std::clamp<std::size_t>(fit, 1, most));
}

void start_frames(frames_writer& frames, const std::string& dir, unsigned threads, std::size_t queue_frames)
{
    // Set before any thread starts, since the workers read it without a lock. The shape is read
    // there too, so the caller has to fill it in before this call.
    frames.dir = dir;
    frames.queue.capacity = queue_frames;
    for (unsigned i = 0; i < threads; ++i)
        frames.workers.emplace_back(work, &frames);
}

bool finish_frames(frames_writer& frames, std::string* error)
{
    // Without this the workers would wait in pop_frame for ever and the joins would never return.
    close_queue(frames.queue);
    for (auto& worker : frames.workers)
        worker.join();
    frames.workers.clear();
    // Read without error_lock, because the joined workers can no longer write it.
    if (frames.broken) {
        *error = frames.error;
        return false;
    }
    return true;
}
