// How a capture runs: the options are checked and the output made ready before
// the demo starts; the setup dialog is answered with the capture's size in
// windowed mode; every frame from --from on goes to the output (capture_frames),
// and at --to (or at the demo's closing message) it is finished (capture_finish).
#include "tools/capture/capture_run.h"

#include "platform/headless/headless_platform.h"
#include "shell/setup_dialog.h"
#include "shell/win_main.h"
#include "tools/capture/capture_finish.h"
#include "tools/capture/capture_frames.h"
#include "tools/capture/capture_session.h"
#include "tools/capture/capture_signals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unistd.h>

namespace {

void answer_dialog(HWND dialog, DLGPROC procedure)
{
    // The capture's frame is the window: its size, windowed, then "Let's GO!".
    setup_width = session->options.width * session->options.supersample;
    setup_height = session->options.height * session->options.supersample;
    if (setup_fullscreen == 1)
        procedure(dialog, WM_COMMAND, id_fullscreen, 0);
    procedure(dialog, WM_COMMAND, IDOK, 0);
}

bool watch_box(const char* caption, const char* text, UINT type)
{
    session->box.type = type;
    clear_progress(session->progress);
    session->box.caption = caption ? caption : "";
    session->box.text = text ? text : "";
    // The closing message is the demo's end, not an error to report.
    return session->box.caption == "ERROR!" && session->box.text == closing_message;
}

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
                     static_cast<double>(options.from_ms) / 1000.0,
                     static_cast<unsigned long long>(demo_length_ms / 1000));
        return 2;
    }

    session = new capture_session();
    capture_session& s = *session;
    s.options = options;
    s.rate = frame_rate{options.fps_num, options.fps_den};
    s.shape = frame_shape{options.supersample, options.width, options.height, options.frame_width(),
                          options.frame_height()};
    // A helper that hangs while the output is made ready is stopped too.
    catch_stop_signals(options.quiet);
    if (!prepare_output(s.output, s.options, &error)) {
        say(error);
        return stop_signal() ? 128 + stop_signal() : 1;
    }
    s.first_frame = first_frame_at(static_cast<std::uint64_t>(options.from_ms), s.rate);
    if (options.to_ms >= 0)
        s.stop_frame = first_frame_at(static_cast<std::uint64_t>(options.to_ms), s.rate);
    const std::uint64_t end_ms =
        options.to_ms >= 0 ? static_cast<std::uint64_t>(options.to_ms) : demo_length_ms;
    begin_progress(s.progress, isatty(STDERR_FILENO) == 1 && !options.quiet,
                   frames_between(static_cast<std::uint64_t>(options.from_ms), end_ms, s.rate),
                   end_ms);

    // A dead ffmpeg shows as a failed write, not as a signal that ends us.
    std::signal(SIGPIPE, SIG_IGN);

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
