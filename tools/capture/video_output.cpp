#include "tools/capture/video_output.h"

#include "tools/capture/frame_convert.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

namespace {

const video_codec& codec_of(const video_plan& plan)
{
    return plan.codec ? *plan.codec : video_codecs().front();
}

std::string ending_of(const video_plan& plan)
{
    if (!plan.ending.empty())
        return plan.ending;
    return ends_with_mkv(plan.file) ? "mkv" : "mp4";
}

void add_audio(std::vector<std::string>& a, const video_plan& plan, const char* music_input)
{
    if (plan.music.empty())
        return;
    a.insert(a.end(), {"-map", music_input, "-af", audio_filter(plan)});
    const auto encoder = audio_encoder(codec_of(plan), ending_of(plan));
    a.insert(a.end(), encoder.begin(), encoder.end());
}

std::vector<std::string> log_level(const video_plan& plan)
{
    return {plan.ffmpeg, "-hide_banner", "-loglevel", plan.verbose ? "info" : "error", "-nostdin", "-y"};
}

// The file is written under a name of its own until it is whole, so its
// format is named rather than guessed from the name.
void add_container(std::vector<std::string>& a, const video_plan& plan)
{
    const std::string ending = ending_of(plan);
    const bool quicktime = plan.container.empty() ? ending == "mp4" || ending == "mov"
                                                  : plan.container == "mp4" || plan.container == "mov";
    if (quicktime)
        a.insert(a.end(), {"-movflags", "+faststart"});
    if (plan.shortest)
        a.push_back("-shortest");
    if (!plan.container.empty())
        a.insert(a.end(), {"-f", plan.container});
    a.push_back(plan.file);
}

} // namespace

std::vector<std::string> ffmpeg_arguments(const video_plan& plan)
{
    std::vector<std::string> a = log_level(plan);
    a.insert(a.end(), {"-f", "rawvideo", "-pix_fmt", "yuv420p",
                       "-video_size", std::to_string(plan.width) + "x" + std::to_string(plan.height),
                       "-framerate", std::to_string(plan.rate.num) + "/" + std::to_string(plan.rate.den),
                       "-i", "pipe:0"});
    if (!plan.music.empty())
        a.insert(a.end(), {"-i", plan.music});
    a.insert(a.end(), {"-map", "0:v"});
    add_audio(a, plan, "1:a");
    const auto encoder = video_encoder(codec_of(plan), plan.crf, plan.preset);
    a.insert(a.end(), encoder.begin(), encoder.end());
    const int threads = encoder_threads(codec_of(plan), plan.cores ? plan.cores : usable_cores());
    if (threads > 0)
        a.insert(a.end(), {"-threads", std::to_string(threads)});
    // The frames arrive converted with BT.709 at studio range; the stream says so.
    a.insert(a.end(), {"-color_range", "tv", "-colorspace", "bt709", "-color_primaries", "bt709",
                       "-color_trc", "bt709"});
    add_container(a, plan);
    return a;
}

std::vector<std::string> audio_cut_arguments(const video_plan& plan, const std::string& source,
                                             const std::string& video_start)
{
    std::vector<std::string> a = log_level(plan);
    const bool number = !video_start.empty() && video_start.find_first_not_of("0123456789.") == std::string::npos;
    if (number && video_start.find_first_not_of("0.") != std::string::npos)
        a.insert(a.end(), {"-itsoffset", "-" + video_start});
    a.insert(a.end(), {"-i", source});
    if (!plan.music.empty())
        a.insert(a.end(), {"-i", plan.music});
    a.insert(a.end(), {"-map", "0:v", "-c:v", "copy"});
    add_audio(a, plan, "1:a");
    add_container(a, plan);
    return a;
}

bool start_video(video_writer& video, const video_plan& plan, std::string* error)
{
    // SVT-AV1 writes its banner past ffmpeg's log level; its own level is
    // set here unless the user set it.
    if (!plan.verbose)
        setenv("SVT_LOG", "1", 0);
    if (!start_child(plan.ffmpeg, ffmpeg_arguments(plan), true, &video.ffmpeg, error))
        return false;
    video.started = true;
    video.plan = plan;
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
