/*
 * Draws a one-line progress bar on stderr and wipes it again. begin_progress must come first, as
 * it sets the start time from which speed and time left are worked out. show_progress passes the
 * meter's state to progress_line, which only builds text, and on_screen tells clear_progress
 * whether there is a bar to wipe.
 */
#include "tools/capture/progress.h"

#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int bar_width = 24;

std::string clock_text(double seconds)
{
    // Rounds to the nearest second, so 59.6 gives 1:00. Minutes are not split into hours: 3725
    // gives 62:05.
    const long total = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

} // namespace

void begin_progress(progress_meter& meter, bool terminal, std::uint64_t total_frames,
                    std::uint64_t end_ms)
{
    meter.terminal = terminal;
    meter.total_frames = total_frames;
    meter.end_ms = end_ms;
    meter.started = std::chrono::steady_clock::now();
    meter.drawn_at = meter.started;
    meter.on_screen = false;
}

double progress_seconds(const progress_meter& meter)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - meter.started).count();
}

std::string progress_line(std::uint64_t frames_written, std::uint64_t total_frames,
                          std::uint64_t demo_ms, std::uint64_t end_ms, double wall_seconds,
                          int columns)
{
    const double demo_seconds = static_cast<double>(demo_ms) / 1000.0;
    const double done = end_ms ? static_cast<double>(demo_ms) / static_cast<double>(end_ms) : 0.0;
    const double speed = wall_seconds > 0.0 ? demo_seconds / wall_seconds : 0.0;
    const double left_ms = demo_ms < end_ms ? static_cast<double>(end_ms - demo_ms) : 0.0;
    // Assumes the average speed so far holds: 30 s of a 120 s demo drawn in 60 s is 0.5x, so the
    // 90 s left take 3:00. Without a speed yet it shows a question mark.
    const std::string left = speed > 0.0 ? clock_text(left_ms / 1000.0 / speed) : "?";
    char text[160];
    std::snprintf(text, sizeof text, "%llu/%llu %s  demo %.1f s  %.2fx real time  %s left",
                  static_cast<unsigned long long>(frames_written),
                  static_cast<unsigned long long>(total_frames), total_frames == 1 ? "frame" : "frames",
                  demo_seconds, speed, left.c_str());
    std::string line = text;
    // The bar takes what room is left, up to its full width; a line that
    // wrapped would leave a trail of bars on the terminal.
    const int room = columns > 0 ? columns - 1 - static_cast<int>(line.size()) - 3 : bar_width;
    const int width = room < bar_width ? room : bar_width;
    if (width >= 8) {
        const int filled = static_cast<int>((done > 1.0 ? 1.0 : done) * width);
        std::string bar(static_cast<std::size_t>(filled), '#');
        bar.resize(static_cast<std::size_t>(width), '.');
        line = "[" + bar + "] " + line;
    }
    if (columns > 0 && static_cast<int>(line.size()) > columns - 1)
        line.resize(static_cast<std::size_t>(columns > 1 ? columns - 1 : 0));
    return line;
}

int terminal_columns()
{
    winsize size {};
    // Asked again for each redraw, so a resized window is followed; 80 when the size is unknown.
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

void show_progress(progress_meter& meter, std::uint64_t frames_written, std::uint64_t demo_ms)
{
    if (!meter.terminal)
        return;
    const auto now = std::chrono::steady_clock::now();
    // With no bar showing, the wait is skipped, so the first frame, or the next one after
    // clear_progress, draws at once.
    if (meter.on_screen && now - meter.drawn_at < std::chrono::milliseconds(100))
        return;
    meter.drawn_at = now;
    const std::string line = progress_line(frames_written, meter.total_frames, demo_ms,
                                           meter.end_ms, progress_seconds(meter), terminal_columns());
    // Back to the first column, then erase to the end of the line, so a shorter text leaves
    // nothing of the longer one.
    std::fprintf(stderr, "\r\033[K%s", line.c_str());
    std::fflush(stderr);
    meter.on_screen = true;
}

void clear_progress(progress_meter& meter)
{
    if (!meter.on_screen)
        return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    meter.on_screen = false;
}
