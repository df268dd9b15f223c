#include "tools/capture/closing_hold.h"

#include "tools/capture/capture_frames.h"
#include "tools/capture/capture_session.h"
#include "tools/capture/capture_signals.h"
#include "tools/capture/closing_box.h"

void hold_closing_box(capture_session& s)
{
    if (!s.writing || s.last_frame.empty() || s.music.empty())
        return;
    const long long music_ms = s.music_ms;
    if (music_ms < 0) {
        say("the music's length cannot be read: the video ends at the demo's last frame");
        return;
    }
    // The music started at play time; frame n is drawn at clock_start + frame_ms(n).
    const long long music_end = static_cast<long long>(s.music_play_time) - clock_start + music_ms;
    box_picture box;
    std::string error;
    // The demo's screen is the picture's size: the box sits on it at its own
    // size, so on a frame drawn N times larger it is N times larger too.
    const int width = s.options.width * s.options.supersample;
    const int height = s.options.height * s.options.supersample;
    if (!paint_message_box(s.box.caption.c_str(), s.box.text.c_str(), s.box.type, s.options.width,
                           &box, &error))
        say(error + ": the video holds the last frame without it");
    else
        lay_box_over(box, s.options.supersample, s.last_frame.data(), width, height);
    for (std::uint64_t n = s.last_index + 1;
         static_cast<long long>(frame_ms(n, s.rate)) < music_end && !s.failed; ++n) {
        if (n >= s.stop_frame) {
            s.reached_stop = true;
            break;
        }
        if (stop_signal()) {
            s.stopped_by = stop_signal();
            s.reached_stop = true;
            break;
        }
        write_frame(s.output, s.last_frame.data(), width, height, n, s.written);
        ++s.written;
        s.frames_seen = n + 1;
        const std::string trouble = output_trouble(s.output);
        if (!trouble.empty())
            fail_capture(trouble);
        show_progress(s.progress, s.written, frame_ms(n, s.rate));
    }
}
