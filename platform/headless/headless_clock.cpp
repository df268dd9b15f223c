// The headless backend's virtual clock and process exit. The clock moves only
// when a frame is swapped, so every frame lands on its exact time whatever the
// drawing costs, and nothing the demo does between frames delays the picture:
// frame n is drawn at clock_start + floor(n * 1000 * fps_den / fps_num) ms,
// computed from n each time so that fractional rates never drift.
// Limits: the reading wraps at 2^32 ms like the real timer's.
#include "platform/headless/headless_internal.h"
#include "platform/headless/headless_platform.h"
#include "platform/process.h"
#include "platform/timer.h"

#include <cstdlib>
#include <vector>

namespace headless {

namespace {

settings current_settings;
DWORD clock_base = current_settings.clock_start;
std::uint64_t frame_count = 0;
std::vector<std::function<void()>> exit_handlers;
dialog_answer viewer;

} // namespace

void configure(const settings& wanted)
{
    current_settings = wanted;
    set_clock(wanted.clock_start);
}

const settings& configuration()
{
    return current_settings;
}

void set_clock(DWORD reading)
{
    clock_base = reading;
    frame_count = 0;
}

std::uint64_t frames_swapped()
{
    return frame_count;
}

DWORD frame_clock(std::uint64_t frame_index)
{
    const std::uint64_t ms = frame_index * 1000u * current_settings.fps_den / current_settings.fps_num;
    return clock_base + static_cast<DWORD>(ms);
}

void count_swapped_frame()
{
    ++frame_count;
}

void set_dialog_viewer(dialog_answer wanted)
{
    viewer = std::move(wanted);
}

const dialog_answer& dialog_viewer()
{
    return viewer;
}

void add_exit_handler(std::function<void()> handler)
{
    exit_handlers.push_back(std::move(handler));
}

void run_exit_handlers()
{
    // Each handler runs once, even when one of them ends the process itself.
    std::vector<std::function<void()>> handlers;
    handlers.swap(exit_handlers);
    for (auto& handler : handlers)
        handler();
}

} // namespace headless

DWORD timeGetTime()
{
    return headless::frame_clock(headless::frames_swapped());
}

void ExitProcess(UINT exit_code)
{
    // The last frames are still in the read-back ring; the output wants them.
    headless::flush_frames();
    headless::run_exit_handlers();
    std::exit(static_cast<int>(exit_code));
}
