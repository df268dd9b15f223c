/*
 * Ends a capture once: judges how the demo stopped, holds the closing box after a normal end, has
 * the output finished, and reports the result in messages and an exit status. finish_capture runs
 * these steps in order over the shared capture_session, and a failure recorded by one step through
 * fail_capture changes what the later ones do. finishing the output writes the final frame count
 * and whether it was kept back into the session, so the summary and the status must come after it.
 */
#include "tools/capture/capture_finish.h"

#include "tools/capture/capture_frames.h"
#include "tools/capture/capture_session.h"
#include "tools/capture/capture_signals.h"
#include "tools/capture/closing_hold.h"

#include <csignal>
#include <cstdio>

namespace {

double in_seconds(std::uint64_t ms)
{
    return static_cast<double>(ms) / 1000.0;
}

std::string count_text(std::uint64_t count, const char* thing)
{
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string rate_text(frame_rate rate)
{
    char text[64];
    // A whole rate reads "60 fps"; 60000/1001 reads "60000/1001 fps (59.940)".
    if (rate.den == 1)
        std::snprintf(text, sizeof text, "%u fps", rate.num);
    else
        std::snprintf(text, sizeof text, "%u/%u fps (%.3f)", rate.num, rate.den,
                      static_cast<double>(rate.num) / rate.den);
    return text;
}

std::string box_words(const message_box_seen& box)
{
    return "\"" + box.caption + ": " + box.text + "\"";
}

// An exit without the closing message is a failure, and so is a return that the capture did not
// ask for. After reached_stop a return is expected, since take_frame itself told the demo to stop.
void judge_the_end(capture_session& s, bool demo_ended, bool normal_end)
{
    if (demo_ended && !normal_end && !s.failed)
        fail_capture("the demo stopped with " + box_words(s.box));
    if (!demo_ended && !s.reached_stop && !s.failed)
        fail_capture(s.box.text.empty() ? "the demo ended before it showed a frame"
                                        : "the demo ended with " + box_words(s.box));
}

void finish_the_output(capture_session& s)
{
    output_end end;
    end.failed = s.failed;
    end.given_up = give_up_signal() != 0;
    // take_frame sets reached_stop both for the stop frame and for a stop signal.
    end.cut = s.reached_stop || s.failed;
    end.rate = s.rate;
    end.first_written = s.first_written;
    end.written = s.written;
    end.music = s.music;
    end.music_start_ms = s.music_start_ms;
    std::string error;
    // A helper killed by a second signal fails; that is no news.
    if (!finish_output(s.output, end, &error) && !end.given_up)
        fail_capture(error);
    s.written = end.written;
    s.kept = end.kept;
}

std::string summary(capture_session& s)
{
    const std::string& where = s.output.where;
    if (s.written == 0 || !s.kept)
        return "nothing was written to " + where +
               (s.output.staging.empty() ? "" : ": the frames of the earlier capture there are as they were");
    const double seconds = progress_seconds(s.progress);
    // The speed counts every frame the demo drew, written or not.
    const double demo_seconds = in_seconds(frame_ms(s.frames_seen, s.rate));
    char text[512];
    // With 600 frames seen at 60 fps, 10 s of demo, and 5 s of work, the last figure is 2.00x.
    // Zero elapsed time prints zero speeds instead of dividing.
    std::snprintf(text, sizeof text,
                  "%s %s, %.3f s to %.3f s of the demo at %s, %dx%d, %s in %.1f s "
                  "(%.1f frames/s, %.2fx real time)",
                  s.failed || s.stopped_by ? "stopped after" : "wrote",
                  count_text(s.written, "frame").c_str(), in_seconds(frame_ms(s.first_written, s.rate)),
                  in_seconds(frame_ms(s.first_written + s.written, s.rate)), rate_text(s.rate).c_str(),
                  s.options.frame_width(), s.options.frame_height(), s.output.kind->place(s.output).c_str(), seconds,
                  seconds > 0 ? static_cast<double>(s.written) / seconds : 0.0,
                  seconds > 0 ? demo_seconds / seconds : 0.0);
    return text;
}

} // namespace

int finish_capture(capture_session& s, bool demo_ended)
{
    // A repeated call must not finish the output again.
    if (s.finished)
        return s.failed ? 1 : 0;
    s.finished = true;
    clear_progress(s.progress);
    const bool normal_end = demo_ended && s.box.caption == "ERROR!" && s.box.text == closing_message;
    judge_the_end(s, demo_ended, normal_end);
    // The hold comes first because its frames need an output that is still open.
    if (normal_end && !s.failed)
        hold_closing_box(s);
    clear_progress(s.progress);
    finish_the_output(s);
    if (give_up_signal()) {
        say("stopped by " + signal_name(stop_signal()) + ", then given up by " + signal_name(give_up_signal()) +
            (s.kept ? "" : ": nothing was kept"));
        if (s.kept)
            note(summary(s));
        // The shell's convention for death by signal: SIGINT, 2, gives 130.
        return 128 + stop_signal();
    }
    // An empty capture that nobody stopped counts as a failure. This must come before the failure
    // is printed below, or its reason would go unsaid.
    if (s.written == 0 && !s.failed && !s.stopped_by)
        fail_capture(s.frames_seen == 0 ? "the demo showed no frame"
                                        : "the demo was over after " +
                                              std::to_string(in_seconds(frame_ms(s.frames_seen, s.rate))) +
                                              " s, before --from");
    if (s.failed)
        say(s.failure);
    if (s.stopped_by)
        note("stopped by " + signal_name(s.stopped_by));
    note(summary(s));
    if (s.failed)
        return 1;
    return s.stopped_by ? 128 + s.stopped_by : 0;
}
