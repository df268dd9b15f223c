// The web backend's clock and process exit. The page chooses the clock: its
// own (performance.now(), whole milliseconds), or a virtual one that moves
// only at SwapBuffers, by exactly one frame period, as the capture's does
// (frame n at 1000 + floor(n * 1000 / fps) ms), so a page in a slow browser
// draws the very frames the capture draws. ExitProcess tells the page that the
// demo ended and stops the program.
// Depends on Emscripten.
#include "platform/process.h"
#include "platform/timer.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdint>

namespace {

constexpr DWORD virtual_start = 1000;
std::uint64_t frames = 0;
bool music_playing = false;
DWORD music_time = 0;

} // namespace

namespace web {

void count_swapped_frame()
{
    ++frames;
}

bool music_started(DWORD* at)
{
    *at = music_time;
    return music_playing;
}

void note_music_start(DWORD at)
{
    music_playing = true;
    music_time = at;
}

} // namespace web

DWORD timeGetTime()
{
    if (web::virtual_clock()) {
        const auto fps = static_cast<std::uint64_t>(web::clock_fps());
        return virtual_start + static_cast<DWORD>(frames * 1000u / fps);
    }
    return static_cast<DWORD>(static_cast<std::uint64_t>(web::page_ms()));
}

void ExitProcess(UINT exit_code)
{
    web::ended(static_cast<int>(exit_code));
    emscripten_force_exit(static_cast<int>(exit_code));
    __builtin_unreachable();
}
