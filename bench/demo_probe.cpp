// Every part's init and draw step are wrapped in the sequencer's table. A load
// is timed up to glFinish, so the pictures are really in the driver's hands; a
// frame is timed twice: when its draw step returns (the demo's own work and the
// driver taking the calls: all but the rasterising) and after glFinish (the
// whole frame). The demo never waits for a frame itself, but a frame the
// renderer has not finished is one the screen cannot show yet.
// The empty frame (clear and swap, then glFinish) is timed in the same context
// once the last part is over, at the same size.
// Load-only runs can let real time pass where the demo would spend it (the
// dialog on screen, a part playing), untimed, before the load that follows.
#include "bench/demo_probe.h"

#include "bench/clock_ms.h"
#include "bench/page_cache.h"
#include "bench/perf_control.h"
#include "bench/stats.h"
#include "framework/korvane.h"
#include "platform/headless/headless_platform.h"
#include "platform/wgl.h"
#include "platform/win32_window.h"
#include "shell/demo_step.h"
#include "shell/setup_dialog.h"
#include "shell/win_main.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int part_numbers[4] = {1, 3, 6, 7};
constexpr int empty_frames = 600;

struct part_probe {
    part_functions real;
    double init_ms = 0;
    double rss_before_mib = 0;   // resident memory as the load starts and once it is done
    double rss_after_mib = 0;
    double resident_before_init = -1;   // page share still cached after the drop
    std::vector<double> frame_ms;
    std::vector<double> submit_ms;
};

probe_options options;
part_probe probes[4];
std::vector<std::string> pictures;
std::int64_t spawned_ns = 0;
std::int64_t dialog_shown_ns = 0;
std::int64_t dialog_closed_ns = 0;
std::int64_t first_frame_ns = 0;
std::int64_t first_init_ns = 0;   // part 1's load begins: window and GL context are made

// A field of a /proc file given in kB ("VmRSS:" of status, "Anonymous:" of
// smaps_rollup), in MiB; 0 when it is not there.
double proc_mib(const char* file, const char* field)
{
    std::ifstream lines(file);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + std::string(field).size(), nullptr) / 1024.0;
    }
    return 0;
}

double status_mib(const char* field)
{
    return proc_mib("/proc/self/status", field);
}

double rollup_mib(const char* field)
{
    return proc_mib("/proc/self/smaps_rollup", field);
}

// Peak resident memory as the kernel keeps it, in MiB.
double peak_rss_mib()
{
    if (const double peak = status_mib("VmHWM:"))
        return peak;
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void pause_ms(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

template <int k>
int timed_init()
{
    part_probe& p = probes[k];
    // A profile looks at the frames only.
    perf_sampling_off();
    if (k > 0)
        pause_ms(options.part_pause_ms);
    if (options.cold)
        p.resident_before_init = drop_from_cache(pictures);
    p.rss_before_mib = status_mib("VmRSS:");
    const std::int64_t start = monotonic_ns();
    if (k == 0)
        first_init_ns = start;
    const int ready = p.real.init();
    glFinish();
    p.init_ms = ms_between(start, monotonic_ns());
    p.rss_after_mib = status_mib("VmRSS:");
    return ready;
}

template <int k>
int timed_draw()
{
    part_probe& p = probes[k];
    perf_sampling_on();
    const std::int64_t start = monotonic_ns();
    const int over = p.real.draw();
    const std::int64_t submitted = monotonic_ns();
    glFinish();
    const std::int64_t finished = monotonic_ns();
    if (k == 0 && first_frame_ns == 0)
        first_frame_ns = finished;
    p.submit_ms.push_back(ms_between(start, submitted));
    p.frame_ms.push_back(ms_between(start, finished));
    // Loading only: one frame of each part, then on to the next load.
    return options.frames ? over : 1;
}

void answer_dialog(HWND dialog, DLGPROC procedure)
{
    dialog_shown_ns = monotonic_ns();
    pause_ms(options.dialog_pause_ms);
    procedure(dialog, WM_COMMAND, options.width == 640 ? id_640x480 : id_1024x768, 0);
    if (setup_width != options.width || setup_height != options.height) {
        // Any other size, as the capture does it.
        setup_width = options.width;
        setup_height = options.height;
    }
    if (setup_fullscreen == 1)
        procedure(dialog, WM_COMMAND, id_fullscreen, 0);
    procedure(dialog, WM_COMMAND, IDOK, 0);
    dialog_closed_ns = monotonic_ns();
}

void put(const std::string& name, double value)
{
    std::printf("%s %.6f\n", name.c_str(), value);
}


void time_empty_frames()
{
    std::vector<double> frame;
    for (int i = 0; i < empty_frames; ++i) {
        const std::int64_t start = monotonic_ns();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SwapBuffers(framework->hdc);
        glFinish();
        frame.push_back(ms_between(start, monotonic_ns()));
    }
    put("empty.median", quantile(frame, 0.5));
    put("empty.p99", quantile(frame, 0.99));
    std::printf("empty.series");
    for (double ms : frame)
        std::printf(" %.3f", ms);
    std::printf("\n");
}

void report()
{
    perf_sampling_off();
    // Counted before the empty frames, which allocate nothing of the demo's.
    const double peak = peak_rss_mib();
    // Memory only grows in the demo, so its end is its peak: how much of it
    // is the process's own, and how much is code and data mapped from files
    // (the GL driver's libraries above all), which other processes share.
    const double anonymous = rollup_mib("Anonymous:");
    const double from_files = rollup_mib("Rss:") - anonymous;
    if (options.frames)
        time_empty_frames();
    if (const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
        std::printf("renderer %s\n", renderer);
    for (int k = 0; k < 4; ++k) {
        const part_probe& p = probes[k];
        const std::string part = "part" + std::to_string(part_numbers[k]);
        put(part + ".init", p.init_ms);
        put(part + ".rss_before_mib", p.rss_before_mib);
        put(part + ".rss_after_mib", p.rss_after_mib);
        if (p.resident_before_init >= 0)
            put(part + ".resident", p.resident_before_init);
        put(part + ".frames", static_cast<double>(p.frame_ms.size()));
        if (!options.frames)
            continue;
        put(part + ".median", quantile(p.frame_ms, 0.5));
        put(part + ".p99", quantile(p.frame_ms, 0.99));
        put(part + ".submit.median", quantile(p.submit_ms, 0.5));
        put(part + ".submit.p99", quantile(p.submit_ms, 0.99));
        // Every frame, for the bench's frame-by-frame best over the rounds.
        std::printf("%s.series", part.c_str());
        for (double ms : p.frame_ms)
            std::printf(" %.3f", ms);
        std::printf("\n");
    }
    if (spawned_ns) {
        put("start.dialog", ms_between(spawned_ns, dialog_shown_ns));
        put("start.first_frame", ms_between(spawned_ns, first_frame_ns));
    }
    put("dialog_closed.first_frame", ms_between(dialog_closed_ns, first_frame_ns));
    put("dialog_closed.part1_init", ms_between(dialog_closed_ns, first_init_ns));
    put("peak_rss_mib", peak);
    put("end_anonymous_mib", anonymous);
    put("end_file_mib", from_files);
    std::fflush(stdout);
}

} // namespace

void run_probe(const probe_options& wanted)
{
    options = wanted;
    if (const char* spawned = std::getenv(spawned_at_variable))
        spawned_ns = std::strtoll(spawned, nullptr, 10);
    pictures = picture_files(".");
    // Cold from the very start: a port layer may read part 1's pictures
    // while the dialog is up.
    if (options.cold)
        drop_from_cache(pictures);

    probes[0].real = part_table[0];
    probes[1].real = part_table[1];
    probes[2].real = part_table[2];
    probes[3].real = part_table[3];
    part_table[0] = {timed_init<0>, timed_draw<0>};
    part_table[1] = {timed_init<1>, timed_draw<1>};
    part_table[2] = {timed_init<2>, timed_draw<2>};
    part_table[3] = {timed_init<3>, timed_draw<3>};

    headless::settings settings;
    settings.width = options.width;
    settings.height = options.height;
    headless::configure(settings);
    headless::set_dialog_viewer(answer_dialog);
    // The closing message ends the process through ExitProcess, with the
    // context still current: the figures are written there.
    headless::add_exit_handler(report);

    WinMain(nullptr, nullptr, nullptr, 0);
    std::fprintf(stderr, "quiradel-bench: the demo ended before its closing message\n");
    std::exit(1);
}
