// How a capture runs: the options are checked and the output made ready before
// the demo starts; the setup dialog is answered with the capture's size in
// windowed mode; every frame from --from on goes to the video or PNG writer,
// and at --to (or at the demo's closing message) the output is finished.
#include "tools/capture/capture_run.h"

#include "platform/headless/headless_platform.h"
#include "platform/win32_window.h"
#include "shell/setup_dialog.h"
#include "shell/win_main.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/capture_timing.h"
#include "tools/capture/frames_output.h"
#include "tools/capture/music_wav.h"
#include "tools/capture/progress.h"
#include "tools/capture/video_output.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The parts last 60, 24, 20 and 20 seconds: without --to, the bar aims there.
constexpr std::uint64_t demo_length_ms = 124000;
// The clock value handed to the headless backend as its start. take_frame gets its time on the
// demo's clock, so music offsets are differences between two clock readings and not readings
// themselves.
constexpr DWORD clock_start = 1000;
// finish_capture compares the last message box with this text exactly; a demo that exits through
// its exit handler with other words counts as failed.
constexpr const char* closing_message = "not final ;)";
constexpr const char* music_wav_name = "music.wav";

// State of one capture, shared by run_capture and the callbacks registered with the headless
// backend. The flags move one way: writing turns true at the first frame to be written,
// reached_stop or failed ends the taking of frames, and finished marks that the output was closed.
// Frame numbers here are the demo's own, counted from its start, while written counts from the
// first frame pushed.
struct capture_session {
    capture_options options;
    frame_rate rate{60, 1};
    std::string ffmpeg;
    std::uint64_t first_frame = 0;          // first frame written
    std::uint64_t stop_frame = UINT64_MAX;  // first frame not written
    bool writing = false;
    std::uint64_t written = 0;
    std::uint64_t first_written = 0;
    DWORD first_time = 0;
    std::string music;                      // the MP3 under the frames, if any
    long long music_start_ms = 0;           // where in it the first frame falls
    std::uint64_t frames_seen = 0;          // frames the demo swapped
    bool reached_stop = false;
    bool failed = false;
    std::string failure;
    std::string box_caption;                // the last message box of the demo
    std::string box_text;
    video_writer video;
    frames_writer frames;
    progress_meter progress;
    bool finished = false;
};

// Global because the callbacks take no context argument. run_capture sets it before registering
// them and does not free it, so the exit handler can still reach it.
capture_session* session = nullptr;

void say(const std::string& text)
{
    // The progress display is cleared first so that the message does not run into it.
    if (session)
        clear_progress(session->progress);
    std::fprintf(stderr, "quiradel-capture: %s\n", text.c_str());
}

// Joins a relative path to the working directory without resolving "." or "..": in /tmp,
// "out/a.mp4" becomes "/tmp/out/a.mp4". When the working directory cannot be read, the path comes
// back as given.
std::string absolute_path(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here))
        return path;
    return std::string(here) + "/" + path;
}

// Gives a directory that can be tested as it is: "a.mp4" gives ".", "/a.mp4" gives "/", and
// "out/a.mp4" gives "out".
std::string parent_dir(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool is_dir(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Everything that can be known wrong before the demo starts.
bool prepare_output(capture_session& s, std::string* error)
{
    if (!s.options.frames_dir.empty()) {
        const std::string& dir = s.options.frames_dir;
        if (exists(dir) && !is_dir(dir)) {
            *error = "cannot write frames into " + dir + ": it is a file, not a directory";
            return false;
        }
        // mkdir makes one level only, so for "a/b" the directory "a" must exist already.
        if (!exists(dir) && mkdir(dir.c_str(), 0777) != 0) {
            *error = "cannot make the directory " + dir + ": " + std::strerror(errno);
            return false;
        }
        if (access(dir.c_str(), W_OK) != 0) {
            *error = "cannot write into " + dir + ": " + std::strerror(errno);
            return false;
        }
        // Made absolute before the demo runs, so that a change of working directory cannot
        // redirect the frames.
        s.options.frames_dir = absolute_path(dir);
        return true;
    }
    s.ffmpeg = find_program("ffmpeg");
    if (s.ffmpeg.empty()) {
        *error = "ffmpeg is not installed, and the video is made with it: install the Debian "
                 "package ffmpeg (sudo apt-get install ffmpeg), or write PNG frames with "
                 "--frames DIR";
        return false;
    }
    const std::string& file = s.options.output;
    const std::string dir = parent_dir(file);
    if (is_dir(file)) {
        *error = "cannot write the video to " + file + ": it is a directory";
        return false;
    }
    if (!is_dir(dir)) {
        *error = "cannot write the video to " + file + ": there is no directory " + dir;
        return false;
    }
    // An existing file must itself be writable; a new one needs write permission in its directory.
    // Either way errno comes from the access call that failed, which the message below relies on.
    if (exists(file) ? access(file.c_str(), W_OK) != 0 : access(dir.c_str(), W_OK) != 0) {
        *error = "cannot write the video to " + file + ": " + std::strerror(errno);
        return false;
    }
    s.options.output = absolute_path(file);
    return true;
}

void stop_demo()
{
    // The main loop ends at its next look at the queue; WinMain then shuts down.
    PostQuitMessage(0);
}

// Keeps the first reason only, since later failures tend to follow from it, and asks the demo to
// stop. Frames may still arrive before the main loop sees the quit message; take_frame drops them
// because failed is set.
void fail_capture(capture_session& s, const std::string& why)
{
    if (!s.failed) {
        s.failed = true;
        s.failure = why;
    }
    stop_demo();
}

// Starts the output at the first frame written and not earlier, because only then are the frame's
// number and the music's position known. It returns false after fail_capture has recorded the
// reason.
bool begin_writing(capture_session& s, std::uint64_t index, DWORD time)
{
    s.writing = true;
    s.first_written = index;
    s.first_time = time;
    // The music is looked up once, here. If none is playing at this frame, music stays empty and
    // the output has no sound; a missing file gives a message but does not stop the capture.
    const auto& played = headless::music_played();
    if (played.playing && !played.file_name.empty()) {
        if (exists(played.file_name)) {
            s.music = absolute_path(played.file_name);
            // The unsigned difference is read as signed, which holds even if the clock wraps
            // between the two readings. With play_time 1000 and time 1500 the first frame falls
            // 500 ms into the music; with play_time 1500 and time 1000 the result is -500, which
            // write_music_wav turns into leading silence.
            s.music_start_ms = static_cast<std::int32_t>(time - played.play_time);
        } else {
            say("the music " + played.file_name + " is not here: the capture has no sound");
        }
    }
    if (!s.options.frames_dir.empty()) {
        // One core is left for the demo itself, and at most 8 threads compress.
        // hardware_concurrency may return 0 when it cannot tell, hence the floor of 2: 0 gives 1
        // thread, 4 cores give 3, and 16 give 8.
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        start_frames(s.frames, s.options.frames_dir, std::min(8u, cores - 1));
        return true;
    }
    video_plan plan;
    plan.ffmpeg = s.ffmpeg;
    plan.file = s.options.output;
    plan.width = s.options.width;
    plan.height = s.options.height;
    plan.rate = s.rate;
    plan.music = s.music;
    plan.music_start_ms = s.music_start_ms;
    // The length is taken between frame times and not from --to itself, so that it matches whole
    // frames. At 60 fps with --to 90, stop_frame is 6, and from frame 0 the length is 100 ms, not
    // 90.
    if (s.options.to_ms >= 0)
        plan.length_ms = static_cast<long long>(frame_ms(s.stop_frame, s.rate) - frame_ms(index, s.rate));
    std::string error;
    if (!start_video(s.video, plan, &error)) {
        fail_capture(s, error);
        return false;
    }
    return true;
}

// Called by the backend with each frame, and the place where a capture starts, stops and notices
// failures. It may block in push_frame, which holds the demo back while the encoders catch up.
void take_frame(const std::uint8_t* rgba, int width, int height, std::uint64_t index, DWORD time)
{
    capture_session& s = *session;
    // Counted before the early returns, because finish_capture uses it for the speed and to tell
    // "no frame at all" from "over before --from".
    s.frames_seen = index + 1;
    if (s.failed || s.reached_stop)
        return;
    // stop_frame is exclusive, and stays at UINT64_MAX without --to, so this test then does not
    // end the capture.
    if (index >= s.stop_frame) {
        s.reached_stop = true;
        stop_demo();
        return;
    }
    // Frames before first_frame still pass through here to move the progress on, and they may come
    // without pixels.
    if (index >= s.first_frame && rgba) {
        if (!s.writing && !begin_writing(s, index, time))
            return;
        frame_queue& queue = s.options.frames_dir.empty() ? s.video.queue : s.frames.queue;
        // The count before the increment is the sequence number, so the first frame written gets 0
        // whatever its index.
        push_frame(queue, rgba, width, height, index, s.written);
        ++s.written;
        // Tested after the push, because a push that waited on a full queue is released when a
        // writer fails and closes that queue.
        if (s.video.broken)
            fail_capture(s, "ffmpeg stopped taking frames (its own message is above)");
        if (s.frames.broken)
            fail_capture(s, s.frames.error);
    }
    show_progress(s.progress, s.written, frame_ms(index, s.rate));
}

void answer_dialog(HWND dialog, DLGPROC procedure)
{
    // The capture's frame is the window: its size, windowed, then "Let's GO!".
    setup_width = session->options.width;
    // Both sizes must be set before IDOK is sent, since that command ends the dialog's part. The
    // fullscreen command goes out only while the flag is 1, so a windowed setup is left alone.
    setup_height = session->options.height;
    if (setup_fullscreen == 1)
        procedure(dialog, WM_COMMAND, id_fullscreen, 0);
    procedure(dialog, WM_COMMAND, IDOK, 0);
}

double in_seconds(std::uint64_t ms)
{
    return static_cast<double>(ms) / 1000.0;
}

// Whole rates print as "60 fps"; others show the fraction and its value, so 60000 over 1001 prints
// as "60000/1001 fps (59.940)".
std::string rate_text(frame_rate rate)
{
    char text[64];
    if (rate.den == 1)
        std::snprintf(text, sizeof text, "%u fps", rate.num);
    else
        std::snprintf(text, sizeof text, "%u/%u fps (%.3f)", rate.num, rate.den,
                      static_cast<double>(rate.num) / rate.den);
    return text;
}

// Finishes the output; returns the exit status of the whole capture.
int finish_capture(capture_session& s, bool demo_ended)
{
    // A second call must not join the writers or write the music again; it only repeats the
    // status.
    if (s.finished)
        return s.failed ? 1 : 0;
    s.finished = true;
    clear_progress(s.progress);
    // demo_ended means the process is leaving through the exit handler, where only the closing
    // message box is a good end. When WinMain returns instead, the good end is reached_stop. Other
    // endings become failures below, but the output is still finished so that the frames already
    // taken are kept.
    const bool normal_end = demo_ended && s.box_caption == "ERROR!" && s.box_text == closing_message;
    if (demo_ended && !normal_end && !s.failed)
        fail_capture(s, "the demo stopped with \"" + s.box_caption + ": " + s.box_text + "\"");
    if (!demo_ended && !s.reached_stop && !s.failed)
        fail_capture(s, s.box_text.empty() ? "the demo ended before it showed a frame"
                                             : "the demo ended with \"" + s.box_caption + ": " +
                                                   s.box_text + "\"");

    std::string error;
    const std::string& where = s.options.frames_dir.empty() ? s.options.output : s.options.frames_dir;
    if (s.options.frames_dir.empty()) {
        if (!finish_video(s.video, &error))
            fail_capture(s, error);
    } else if (s.writing) {
        // Joins the PNG threads before the music is decoded. The branch needs writing, because
        // start_frames has run only if begin_writing has.
        if (!finish_frames(s.frames, &error))
            fail_capture(s, error);
        // Without --to reached, the music plays on to its end after the last frame.
        const long long length =
            s.reached_stop ? static_cast<long long>(frame_ms(s.first_written + s.written, s.rate) -
                                                    frame_ms(s.first_written, s.rate))
                           : -1;
        // The WAV covers exactly the frames written: 30 frames from frame 30 at 60 fps run from
        // 500 to 1000 ms, so length is 500. A length of -1 lets it run to the end of the music.
        if (!s.music.empty() &&
            !write_music_wav(s.music, s.music_start_ms, length,
                             s.options.frames_dir + "/" + music_wav_name, &error))
            fail_capture(s, error);
    }
    // An empty capture is a failure even if the demo ended normally, for example with --from past
    // its end.
    if (s.written == 0 && !s.failed)
        fail_capture(s, s.frames_seen == 0
                            ? "the demo showed no frame"
                            : "the demo was over after " +
                                  std::to_string(in_seconds(frame_ms(s.frames_seen, s.rate))) +
                                  " s, before --from");
    if (s.failed)
        say(s.failure);

    // Demo time divided by elapsed time gives the speed: 3600 frames seen at 60 fps are 60 s, and
    // if they took 20 s the summary says 3.00x. Zero elapsed seconds prints 0.00x, avoiding the
    // division.
    const double seconds = progress_seconds(s.progress);
    // The speed counts every frame the demo drew, written or not.
    const double demo_seconds = in_seconds(frame_ms(s.frames_seen, s.rate));
    char summary[512];
    if (s.written == 0) {
        std::snprintf(summary, sizeof summary, "nothing was written to %s", where.c_str());
    } else {
        std::snprintf(summary, sizeof summary,
                      "%s %llu frames, %.3f s to %.3f s of the demo at %s, %dx%d, %s %s in %.1f s "
                      "(%.2fx real time)",
                      s.failed ? "stopped after" : "wrote", static_cast<unsigned long long>(s.written),
                      in_seconds(frame_ms(s.first_written, s.rate)),
                      in_seconds(frame_ms(s.first_written + s.written, s.rate)),
                      rate_text(s.rate).c_str(), s.options.width, s.options.height,
                      s.options.frames_dir.empty() ? "to" : "as PNG frames (and music.wav) in",
                      where.c_str(), seconds, seconds > 0 ? demo_seconds / seconds : 0.0);
    }
    say(summary);
    return s.failed ? 1 : 0;
}

// Stores copies, because finish_capture reads them after the box call has returned. Each box
// replaces the one before, and null strings become empty ones.
void watch_box(const char* caption, const char* text)
{
    clear_progress(session->progress);
    session->box_caption = caption ? caption : "";
    session->box_text = text ? text : "";
}

} // namespace

// Checks options and output first, then registers the callbacks and runs the demo on this thread.
// There are two ways out: WinMain returns and finish_capture gives the status, or the demo exits
// the process and the exit handler does the same work.
int run_capture(int argc, const char* const* argv)
{
    capture_options options;
    std::string error;
    if (!parse_capture_options(argc, argv, &options, &error)) {
        std::fprintf(stderr, "quiradel-capture: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(capture_usage(), stdout);
        return 0;
    }

    session = new capture_session();
    capture_session& s = *session;
    s.options = options;
    s.rate = frame_rate{options.fps_num, options.fps_den};
    if (!prepare_output(s, &error)) {
        say(error);
        return 1;
    }
    // Both limits round up to the first frame at or after the time. At 60 fps, --from 10 gives
    // frame 1 (16 ms), and --to 500 gives frame 30, so frame 29 is the last one written.
    s.first_frame = first_frame_at(static_cast<std::uint64_t>(options.from_ms), s.rate);
    if (options.to_ms >= 0)
        s.stop_frame = first_frame_at(static_cast<std::uint64_t>(options.to_ms), s.rate);
    const std::uint64_t end_ms =
        options.to_ms >= 0 ? static_cast<std::uint64_t>(options.to_ms) : demo_length_ms;
    begin_progress(s.progress, isatty(STDERR_FILENO) == 1,
                   frames_between(static_cast<std::uint64_t>(options.from_ms), end_ms, s.rate),
                   end_ms);

    // A dead ffmpeg shows as a failed write, not as a signal that ends us.
    std::signal(SIGPIPE, SIG_IGN);

    // The settings and callbacks must be in place before WinMain starts, since the setup dialog
    // and the first frames already depend on them.
    headless::settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fps_num = options.fps_num;
    settings.fps_den = options.fps_den;
    settings.clock_start = clock_start;
    headless::configure(settings);
    headless::set_first_frame_read(s.first_frame);
    headless::set_frame_sink(take_frame);
    headless::set_dialog_viewer(answer_dialog);
    headless::set_message_box_watch(watch_box);
    // The demo ends through ExitProcess after its closing message, or after a
    // fatal error; the output is finished there.
    headless::add_exit_handler([] { std::exit(finish_capture(*session, true)); });

    WinMain(nullptr, nullptr, nullptr, 0);
    return finish_capture(s, false);
}
