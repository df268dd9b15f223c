#include "tools/capture/video_output.h"

#include "tools/capture/frame_convert.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <new>
#include <unistd.h>

namespace {

std::string seconds(long long ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", ms / 1000, ms % 1000);
    return text;
}

// The music as it plays under the frames: cut at the first frame's moment, or
// delayed when the demo starts it later, and as long as the frames if asked.
std::string audio_filter(const video_plan& plan)
{
    std::string chain;
    if (plan.music_start_ms > 0)
        chain = "atrim=start=" + seconds(plan.music_start_ms) + ",asetpts=PTS-STARTPTS";
    else if (plan.music_start_ms < 0)
        chain = "adelay=delays=" + std::to_string(-plan.music_start_ms) + ":all=1";
    if (plan.length_ms >= 0)
        chain += (chain.empty() ? "" : ",") + std::string("atrim=duration=") + seconds(plan.length_ms);
    return chain.empty() ? "anull" : chain;
}

bool ends_with_mkv(const std::string& name)
{
    return name.size() > 4 && (name.compare(name.size() - 4, 4, ".mkv") == 0 ||
                               name.compare(name.size() - 4, 4, ".MKV") == 0);
}

bool write_all(int fd, const std::uint8_t* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = write(fd, bytes, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// A pipe holds 64 KiB unless asked for more; a frame then crossed it in
// dozens of pieces, each waking the other side, and the copying through the
// kernel, not the encoder, set the pace. Where the system refuses the size,
// the default pipe still works.
constexpr int pipe_bytes = 1 << 20;

constexpr unsigned max_converters = 8;

void feed_frames(video_writer* video);

void feed(video_writer* video)
{
    try {
        feed_frames(video);
    } catch (const std::bad_alloc&) {
        video->broken = true;
        close_queue(video->queue);
    }
}

void feed_frames(video_writer* video)
{
    fcntl(video->ffmpeg.input, F_SETPIPE_SZ, pipe_bytes);
    queued_frame frame;
    std::vector<std::uint8_t> shaped;
    std::vector<std::uint8_t> yuv;
    const frame_shape& shape = video->shape;
    while (pop_frame(video->queue, &frame)) {
        if (!video->broken) {
            frame_to_yuv420(video->converters, frame.pixels, shape, &shaped, &yuv);
            if (!write_all(video->ffmpeg.input, yuv.data(), yuv.size())) {
                // ffmpeg has gone; let the renderer stop instead of waiting on us.
                video->broken = true;
                close_queue(video->queue);
            }
        }
        recycle_frame(video->queue, &frame);
    }
}

} // namespace

std::vector<std::string> ffmpeg_arguments(const video_plan& plan)
{
    std::vector<std::string> a = {plan.ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
                                  "-f", "rawvideo", "-pix_fmt", "yuv420p",
                                  "-video_size", std::to_string(plan.width) + "x" + std::to_string(plan.height),
                                  "-framerate", std::to_string(plan.rate.num) + "/" + std::to_string(plan.rate.den),
                                  "-i", "pipe:0"};
    if (!plan.music.empty())
        a.insert(a.end(), {"-i", plan.music});
    a.insert(a.end(), {"-map", "0:v"});
    if (!plan.music.empty())
        a.insert(a.end(), {"-map", "1:a", "-af", audio_filter(plan), "-c:a", "aac", "-b:a", "192k"});
    // The encoder shares the machine with the renderer. x264's veryfast preset
    // takes under half of medium's CPU; at CRF 16 it keeps the demo's frames
    // within 1 dB PSNR of medium at CRF 18, for 9 to 14 % more bytes.
    // The frames arrive converted with BT.709 at studio range; the stream says so.
    a.insert(a.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "16", "-pix_fmt", "yuv420p",
                       "-color_range", "tv", "-colorspace", "bt709", "-color_primaries", "bt709",
                       "-color_trc", "bt709"});
    // The file is written under a name of its own until it is whole, so its
    // format is named rather than guessed from the name.
    const bool matroska = plan.container.empty() ? ends_with_mkv(plan.file) : plan.container == "matroska";
    if (!matroska)
        a.insert(a.end(), {"-movflags", "+faststart"});
    if (!plan.container.empty())
        a.insert(a.end(), {"-f", plan.container});
    a.push_back(plan.file);
    return a;
}

bool start_video(video_writer& video, const video_plan& plan, std::string* error)
{
    if (!start_child(plan.ffmpeg, ffmpeg_arguments(plan), true, &video.ffmpeg, error))
        return false;
    video.started = true;
    video.shape = plan.shape;
    if (video.shape.frame_width == 0)
        video.shape = frame_shape{1, plan.width, plan.height, plan.width, plan.height};
    // The conversion wants about a tenth of the renderer's CPU: a few
    // helpers are enough for it never to be the slowest stage.
    start_row_workers(video.converters, std::min(usable_cores() - 1, max_converters - 1));
    video.feeder = std::thread(feed, &video);
    pthread_setname_np(video.feeder.native_handle(), "capture-feed");
    return true;
}

bool finish_video(video_writer& video, std::string* error)
{
    if (!video.started)
        return true;
    close_queue(video.queue);
    video.feeder.join();
    stop_row_workers(video.converters);
    video.started = false;
    const int status = finish_child(&video.ffmpeg);
    if (status != 0) {
        *error = "ffmpeg could not make the video (exit status " + std::to_string(status) +
                 "; its own message is above)";
        return false;
    }
    if (video.broken) {
        *error = "ffmpeg stopped taking frames before the end";
        return false;
    }
    return true;
}
