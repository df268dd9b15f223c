/*
 * Compresses queued frames to numbered PNG files on several threads. start_frames launches the
 * workers, each of which pops a frame, writes it and recycles its buffer; finish_frames closes the
 * queue and joins them. The first write failure is kept in the shared writer and closes the queue,
 * which also releases a waiting pusher.
 */
#include "tools/capture/frames_output.h"

#include <png.h>

#include <cstdio>

std::string frame_file_name(const std::string& dir, std::uint64_t frame)
{
    // Six digits are a minimum: frame 42 gives frame_000042.png, and larger numbers just grow.
    // Even 20 digits fit the 32 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
    return dir + "/" + name;
}

bool write_png(const std::string& file, const std::uint8_t* rgba, int width, int height)
{
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports errors by jumping back here with a nonzero value, which leads to the else
    // branch and the common cleanup.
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
    // fclose comes first in the test so that it runs even after a failure, and its result catches
    // data that could not be flushed.
    return std::fclose(out) == 0 && ok;
}

namespace {

void work(frames_writer* frames)
{
    queued_frame frame;
    while (pop_frame(frames->queue, &frame)) {
        const std::string name = frame_file_name(frames->dir, frame.index);
        // After a failure the workers go on popping without writing, so the queue still drains.
        if (!frames->broken && !write_png(name, frame.rgba.data(), frame.width, frame.height)) {
            std::lock_guard<std::mutex> hold(frames->error_lock);
            // The message is stored before broken is set, so whoever sees the flag can read the
            // text.
            if (!frames->broken)
                frames->error = "cannot write " + name;
            frames->broken = true;
            close_queue(frames->queue);
        }
        recycle_frame(frames->queue, &frame);
    }
}

} // namespace

void start_frames(frames_writer& frames, const std::string& dir, unsigned threads)
{
    frames.dir = dir;
    // Set before the threads start: 3 threads allow 6 waiting frames.
    frames.queue.capacity = threads * 2;
    for (unsigned i = 0; i < threads; ++i)
        frames.workers.emplace_back(work, &frames);
}

bool finish_frames(frames_writer& frames, std::string* error)
{
    close_queue(frames.queue);
    for (auto& worker : frames.workers)
        worker.join();
    frames.workers.clear();
    if (frames.broken) {
        *error = frames.error;
        return false;
    }
    return true;
}
