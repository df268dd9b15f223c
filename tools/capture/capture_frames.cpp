#include "tools/capture/capture_frames.h"

#include "platform/headless/headless_platform.h"
#include "platform/win32_window.h"
#include "tools/capture/capture_paths.h"
#include "tools/capture/capture_session.h"
#include "tools/capture/capture_signals.h"
#include "tools/capture/music_wav.h"

#include <sys/stat.h>

namespace {

// How long before the parts' end the frames are kept for the closing box.
constexpr std::uint64_t closing_watch_ms = 3000;

// The music, as soon as the demo starts it: checked and measured at once, so
// that the bar counts the closing hold from the start and music that cannot
// be written is refused before any frame is.
void hear_music(capture_session& s)
{
    const auto& played = headless::music_played();
    if (!played.playing || played.file_name.empty())
        return;
    s.music_heard = true;
    struct stat info {};
    if (stat(played.file_name.c_str(), &info) != 0) {
        note("the music " + played.file_name + " is not here: the capture has no sound");
        return;
    }
    // A FIFO or a device would hold ffmpeg, and us, on a read that never ends.
    if (!S_ISREG(info.st_mode)) {
        fail_capture("the music " + played.file_name + " is not a regular file: the capture reads only files");
        return;
    }
    s.music = absolute_path(played.file_name);
    s.music_play_time = played.play_time;
    s.music_ms = music_length_ms(s.music);
    // The closing box is held to the music's end: the bar counts those frames too.
    const long long music_end = static_cast<long long>(s.music_play_time) - clock_start + s.music_ms;
    if (s.options.to_ms < 0 && s.music_ms >= 0 && music_end > static_cast<long long>(s.progress.end_ms)) {
        s.progress.end_ms = static_cast<std::uint64_t>(music_end);
        s.progress.total_frames = frames_between(static_cast<std::uint64_t>(s.options.from_ms),
                                                 s.progress.end_ms, s.rate);
    }
}

bool begin_writing(capture_session& s, std::uint64_t index, DWORD time)
{
    s.writing = true;
    s.first_written = index;
    if (!s.music.empty())
        s.music_start_ms = static_cast<std::int32_t>(time - s.music_play_time);
    output_start start;
    start.shape = s.shape;
    start.rate = s.rate;
    start.frame_bytes = static_cast<std::size_t>(s.options.width) * s.options.supersample *
                        static_cast<std::size_t>(s.options.height) * s.options.supersample * 4;
    start.music = s.music;
    start.music_ms = s.music_ms;
    start.music_start_ms = s.music_start_ms;
    if (s.options.to_ms >= 0)
        start.length_ms = static_cast<long long>(frame_ms(s.stop_frame, s.rate) - frame_ms(index, s.rate));
    std::string error;
    if (!start_output(s.output, start, &error)) {
        fail_capture(error);
        return false;
    }
    return true;
}

} // namespace

void stop_demo()
{
    // The main loop ends at its next look at the queue; WinMain then shuts down.
    PostQuitMessage(0);
}

void fail_capture(const std::string& why)
{
    capture_session& s = *session;
    if (!s.failed) {
        s.failed = true;
        s.failure = why;
    }
    stop_demo();
}

void take_frame(const std::uint8_t* rgba, int width, int height, std::uint64_t index, DWORD time)
{
    capture_session& s = *session;
    s.frames_seen = index + 1;
    if (s.failed || s.reached_stop)
        return;
    if (stop_signal()) {
        s.stopped_by = stop_signal();
        s.reached_stop = true;
        stop_demo();
        return;
    }
    if (index >= s.stop_frame) {
        s.reached_stop = true;
        stop_demo();
        return;
    }
    if (!s.music_heard)
        hear_music(s);
    if (s.failed)
        return;
    if (index >= s.first_frame && rgba) {
        if (!s.writing && !begin_writing(s, index, time))
            return;
        write_frame(s.output, rgba, width, height, index, s.written);
        ++s.written;
        // The closing box will stand over the last frame: near the end, keep it.
        if (frame_ms(index, s.rate) + closing_watch_ms >= demo_length_ms) {
            s.last_frame.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
            s.last_index = index;
        }
        const std::string trouble = output_trouble(s.output);
        if (!trouble.empty())
            fail_capture(trouble);
    }
    show_progress(s.progress, s.written, frame_ms(index, s.rate));
}
