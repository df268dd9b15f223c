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
#include "tools/capture/closing_box.h"
#include "tools/capture/frame_shape.h"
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
#include <dirent.h>
#include <limits.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

// The parts last 60, 24, 20 and 20 seconds: without --to, the bar aims there,
// and a --from past it would wait for a frame that never comes.
constexpr std::uint64_t demo_length_ms = 124000;
constexpr DWORD clock_start = 1000;
constexpr const char* closing_message = "not final ;)";
constexpr const char* music_wav_name = "music.wav";
// How long before the parts' end the frames are kept for the closing box.
constexpr std::uint64_t closing_watch_ms = 3000;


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
    frame_shape shape;                      // from the frame drawn to the frame written
    std::uint64_t frames_seen = 0;          // frames the demo swapped
    bool reached_stop = false;
    bool failed = false;
    std::string failure;
    std::string box_caption;                // the last message box of the demo
    std::string box_text;
    UINT box_type = 0;
    DWORD music_play_time = 0;              // the clock when the demo started the music
    std::vector<std::uint8_t> last_frame;   // the last frame written near the end, as drawn
    std::uint64_t last_index = 0;
    std::string video_part;                 // the video until it is whole
    int stopped_by = 0;                     // the signal that stopped the capture
    video_writer video;
    frames_writer frames;
    progress_meter progress;
    bool finished = false;
};

capture_session* session = nullptr;

volatile std::sig_atomic_t stop_signal = 0;

void on_stop_signal(int number)
{
    stop_signal = number;
}

// SIGINT and SIGTERM stop the drawing at the next frame; the output is then
// finished as at --to. A second one ends the process at once.
void catch_stop_signals()
{
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void say(const std::string& text)
{
    if (session)
        clear_progress(session->progress);
    std::fprintf(stderr, "quiradel-capture: %s\n", text.c_str());
}

std::string absolute_path(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here))
        return path;
    return std::string(here) + "/" + path;
}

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

// What an earlier capture leaves in a frames folder: its frames, its music,
// and the hidden pieces of a run that was killed.
bool is_capture_output(const std::string& name)
{
    const auto ends = [&](const std::string& end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    if (name == music_wav_name || name == std::string(".") + music_wav_name + ".part")
        return true;
    const bool frame = name.rfind("frame_", 0) == 0 && ends(".png");
    const bool piece = name.rfind(".frame_", 0) == 0 && ends(".png.part");
    return frame || piece;
}

std::vector<std::string> capture_output_in(const std::string& dir)
{
    std::vector<std::string> found;
    if (DIR* listing = opendir(dir.c_str())) {
        while (const dirent* entry = readdir(listing))
            if (is_capture_output(entry->d_name))
                found.push_back(entry->d_name);
        closedir(listing);
    }
    return found;
}

std::string container_of(const std::string& file)
{
    const auto dot = file.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : file.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (extension == "mkv")
        return "matroska";
    return extension == "mov" ? "mov" : "mp4";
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
        if (!exists(dir) && mkdir(dir.c_str(), 0777) != 0) {
            *error = "cannot make the directory " + dir + ": " + std::strerror(errno);
            return false;
        }
        if (access(dir.c_str(), W_OK) != 0) {
            *error = "cannot write into " + dir + ": " + std::strerror(errno);
            return false;
        }
        // Frames of another run mixed with these would make a wrong video.
        const auto earlier = capture_output_in(dir);
        if (!earlier.empty() && !s.options.overwrite) {
            *error = dir + " already holds frames or a " + music_wav_name + " (" + earlier.front() +
                     (earlier.size() > 1 ? " and " + std::to_string(earlier.size() - 1) + " more" : "") +
                     "): give -y to replace them, or choose another folder";
            return false;
        }
        for (const auto& name : earlier)
            if (std::remove((dir + "/" + name).c_str()) != 0) {
                *error = "cannot remove " + dir + "/" + name + ": " + std::strerror(errno);
                return false;
            }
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
    if (exists(file) && !s.options.overwrite) {
        *error = file + " already exists: give -y to replace it, or another name with -o";
        return false;
    }
    // The video is made under a hidden name beside its place and renamed when
    // whole, so the folder must take new files even to replace one.
    if (access(dir.c_str(), W_OK) != 0) {
        *error = "cannot write the video to " + file + ": " + std::strerror(errno);
        return false;
    }
    s.options.output = absolute_path(file);
    s.video_part = partial_name(s.options.output);
    return true;
}

void stop_demo()
{
    // The main loop ends at its next look at the queue; WinMain then shuts down.
    PostQuitMessage(0);
}

void fail_capture(capture_session& s, const std::string& why)
{
    if (!s.failed) {
        s.failed = true;
        s.failure = why;
    }
    stop_demo();
}

bool begin_writing(capture_session& s, std::uint64_t index, DWORD time)
{
    s.writing = true;
    s.first_written = index;
    s.first_time = time;
    const auto& played = headless::music_played();
    if (played.playing && !played.file_name.empty()) {
        if (exists(played.file_name)) {
            s.music = absolute_path(played.file_name);
            s.music_start_ms = static_cast<std::int32_t>(time - played.play_time);
            s.music_play_time = played.play_time;
        } else {
            say("the music " + played.file_name + " is not here: the capture has no sound");
        }
    }
    const std::size_t frame_bytes = static_cast<std::size_t>(s.options.width) * s.options.supersample *
                                    static_cast<std::size_t>(s.options.height) * s.options.supersample * 4;
    if (!s.options.frames_dir.empty()) {
        const unsigned threads = frame_writer_count(frame_bytes, std::thread::hardware_concurrency());
        s.frames.shape = s.shape;
        start_frames(s.frames, s.options.frames_dir, threads);
        size_queue(s.frames.queue, threads * 2, frame_bytes);
        return true;
    }
    size_queue(s.video.queue, s.video.queue.capacity, frame_bytes);
    video_plan plan;
    plan.ffmpeg = s.ffmpeg;
    plan.file = s.video_part;
    plan.container = container_of(s.options.output);
    plan.width = s.options.frame_width();
    plan.height = s.options.frame_height();
    plan.shape = s.shape;
    plan.rate = s.rate;
    plan.music = s.music;
    plan.music_start_ms = s.music_start_ms;
    if (s.options.to_ms >= 0)
        plan.length_ms = static_cast<long long>(frame_ms(s.stop_frame, s.rate) - frame_ms(index, s.rate));
    std::string error;
    if (!start_video(s.video, plan, &error)) {
        fail_capture(s, error);
        return false;
    }
    return true;
}

void take_frame(const std::uint8_t* rgba, int width, int height, std::uint64_t index, DWORD time)
{
    capture_session& s = *session;
    s.frames_seen = index + 1;
    if (s.failed || s.reached_stop)
        return;
    if (stop_signal) {
        s.stopped_by = stop_signal;
        s.reached_stop = true;
        stop_demo();
        return;
    }
    if (index >= s.stop_frame) {
        s.reached_stop = true;
        stop_demo();
        return;
    }
    if (index >= s.first_frame && rgba) {
        if (!s.writing && !begin_writing(s, index, time))
            return;
        frame_queue& queue = s.options.frames_dir.empty() ? s.video.queue : s.frames.queue;
        push_frame(queue, rgba, width, height, index, s.written);
        ++s.written;
        // The closing box will stand over the last frame: near the end, keep it.
        if (frame_ms(index, s.rate) + closing_watch_ms >= demo_length_ms) {
            s.last_frame.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
            s.last_index = index;
        }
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
    setup_width = session->options.width * session->options.supersample;
    setup_height = session->options.height * session->options.supersample;
    if (setup_fullscreen == 1)
        procedure(dialog, WM_COMMAND, id_fullscreen, 0);
    procedure(dialog, WM_COMMAND, IDOK, 0);
}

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
    if (rate.den == 1)
        std::snprintf(text, sizeof text, "%u fps", rate.num);
    else
        std::snprintf(text, sizeof text, "%u/%u fps (%.3f)", rate.num, rate.den,
                      static_cast<double>(rate.num) / rate.den);
    return text;
}

// After the demo's last frame the live demo shows the closing box over it
// while the music plays on: the capture writes that picture, frame by frame,
// to the end of the music (or to --to).
void hold_closing_box(capture_session& s)
{
    if (!s.writing || s.last_frame.empty() || s.music.empty())
        return;
    const long long music_ms = music_length_ms(s.music);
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
    if (!paint_message_box(s.box_caption.c_str(), s.box_text.c_str(), s.box_type, s.options.width,
                           &box, &error))
        say(error + ": the video holds the last frame without it");
    else
        lay_box_over(box, s.options.supersample, s.last_frame.data(), width, height);
    // The bar's total counted to the demo's end; the held frames go on to the music's.
    if (s.options.to_ms < 0 && music_end > static_cast<long long>(s.progress.end_ms)) {
        s.progress.end_ms = static_cast<std::uint64_t>(music_end);
        s.progress.total_frames = frames_between(static_cast<std::uint64_t>(s.options.from_ms),
                                                 s.progress.end_ms, s.rate);
    }
    frame_queue& queue = s.options.frames_dir.empty() ? s.video.queue : s.frames.queue;
    for (std::uint64_t n = s.last_index + 1;
         static_cast<long long>(frame_ms(n, s.rate)) < music_end && !s.failed; ++n) {
        if (n >= s.stop_frame) {
            s.reached_stop = true;
            break;
        }
        if (stop_signal) {
            s.stopped_by = stop_signal;
            s.reached_stop = true;
            break;
        }
        push_frame(queue, s.last_frame.data(), width, height, n, s.written);
        ++s.written;
        s.frames_seen = n + 1;
        if (s.video.broken)
            fail_capture(s, "ffmpeg stopped taking frames (its own message is above)");
        if (s.frames.broken)
            fail_capture(s, s.frames.error);
        show_progress(s.progress, s.written, frame_ms(n, s.rate));
    }
}

// Finishes the output; returns the exit status of the whole capture.
int finish_capture(capture_session& s, bool demo_ended)
{
    if (s.finished)
        return s.failed ? 1 : 0;
    s.finished = true;
    clear_progress(s.progress);
    const bool normal_end = demo_ended && s.box_caption == "ERROR!" && s.box_text == closing_message;
    if (demo_ended && !normal_end && !s.failed)
        fail_capture(s, "the demo stopped with \"" + s.box_caption + ": " + s.box_text + "\"");
    if (!demo_ended && !s.reached_stop && !s.failed)
        fail_capture(s, s.box_text.empty() ? "the demo ended before it showed a frame"
                                             : "the demo ended with \"" + s.box_caption + ": " +
                                                   s.box_text + "\"");
    if (normal_end && !s.failed)
        hold_closing_box(s);
    clear_progress(s.progress);

    std::string error;
    const std::string& where = s.options.frames_dir.empty() ? s.options.output : s.options.frames_dir;
    if (s.options.frames_dir.empty()) {
        if (!finish_video(s.video, &error))
            fail_capture(s, error);
        // A whole video takes its name; a failed one leaves nothing, and what
        // was there before stays.
        if (s.writing && !s.failed && std::rename(s.video_part.c_str(), s.options.output.c_str()) != 0)
            fail_capture(s, "cannot name the video " + s.options.output + ": " + std::strerror(errno));
        if (s.failed || !s.writing)
            std::remove(s.video_part.c_str());
    } else if (s.writing) {
        if (!finish_frames(s.frames, &error))
            fail_capture(s, error);
        // Without --to reached, the music plays on to its end after the last frame.
        // A stopped capture's frames are the whole frames written.
        if (s.stopped_by || s.failed)
            s.written = s.frames.whole;
        const long long length =
            s.reached_stop || s.failed
                ? static_cast<long long>(frame_ms(s.first_written + s.written, s.rate) -
                                         frame_ms(s.first_written, s.rate))
                : -1;
        if (!s.music.empty() &&
            !write_music_wav(s.music, s.music_start_ms, length,
                             s.options.frames_dir + "/" + music_wav_name, &error))
            fail_capture(s, error);
    }
    if (s.written == 0 && !s.failed && !s.stopped_by)
        fail_capture(s, s.frames_seen == 0
                            ? "the demo showed no frame"
                            : "the demo was over after " +
                                  std::to_string(in_seconds(frame_ms(s.frames_seen, s.rate))) +
                                  " s, before --from");
    if (s.failed)
        say(s.failure);
    if (s.stopped_by)
        say(std::string("stopped by ") + (s.stopped_by == SIGINT ? "SIGINT" : "SIGTERM"));

    const double seconds = progress_seconds(s.progress);
    // The speed counts every frame the demo drew, written or not.
    const double demo_seconds = in_seconds(frame_ms(s.frames_seen, s.rate));
    char summary[512];
    if (s.written == 0) {
        std::snprintf(summary, sizeof summary, "nothing was written to %s", where.c_str());
    } else {
        std::snprintf(summary, sizeof summary,
                      "%s %s, %.3f s to %.3f s of the demo at %s, %dx%d, %s %s in %.1f s "
                      "(%.2fx real time)",
                      s.failed || s.stopped_by ? "stopped after" : "wrote",
                      count_text(s.written, "frame").c_str(),
                      in_seconds(frame_ms(s.first_written, s.rate)),
                      in_seconds(frame_ms(s.first_written + s.written, s.rate)),
                      rate_text(s.rate).c_str(), s.options.frame_width(), s.options.frame_height(),
                      s.options.frames_dir.empty() ? "to" : "as PNG frames (and music.wav) in",
                      where.c_str(), seconds, seconds > 0 ? demo_seconds / seconds : 0.0);
    }
    say(summary);
    if (s.failed)
        return 1;
    return s.stopped_by ? 128 + s.stopped_by : 0;
}

bool watch_box(const char* caption, const char* text, UINT type)
{
    session->box_type = type;
    clear_progress(session->progress);
    session->box_caption = caption ? caption : "";
    session->box_text = text ? text : "";
    // The closing message is the demo's end, not an error to report.
    return session->box_caption == "ERROR!" && session->box_text == closing_message;
}

} // namespace

namespace {

int capture(int argc, const char* const* argv)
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
    if (options.version) {
        std::fputs(capture_version(), stdout);
        return 0;
    }
    if (static_cast<std::uint64_t>(options.from_ms) >= demo_length_ms) {
        std::fprintf(stderr, "quiradel-capture: --from %.3f is past the demo's end: its four parts "
                             "end at %llu s\n",
                     in_seconds(static_cast<std::uint64_t>(options.from_ms)),
                     static_cast<unsigned long long>(demo_length_ms / 1000));
        return 2;
    }

    session = new capture_session();
    capture_session& s = *session;
    s.options = options;
    s.rate = frame_rate{options.fps_num, options.fps_den};
    s.shape = frame_shape{options.supersample, options.width, options.height, options.frame_width(),
                          options.frame_height()};
    if (!prepare_output(s, &error)) {
        say(error);
        return 1;
    }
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
    catch_stop_signals();

    headless::settings settings;
    settings.width = options.width * options.supersample;
    settings.height = options.height * options.supersample;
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

} // namespace

int run_capture(int argc, const char* const* argv)
{
    try {
        return capture(argc, argv);
    } catch (const std::bad_alloc&) {
        // A frame size this machine cannot hold is a clear error, not an abort.
        const capture_options* o = session ? &session->options : nullptr;
        if (o)
            say("not enough memory for frames of " + std::to_string(o->width * o->supersample) + "x" +
                std::to_string(o->height * o->supersample) + ": choose a smaller --size or --supersample");
        else
            say("not enough memory to start");
        return 1;
    }
}
