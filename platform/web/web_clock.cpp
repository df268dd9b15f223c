// The web backend's clock and process exit. The page chooses the clock: its
// own, or a virtual one that moves only at SwapBuffers, by exactly one frame
// period, as the capture's does (frame n at 1000 + floor(n * 1000 / fps) ms),
// so a page in a slow browser draws the very frames the capture draws.
// The page's own clock is the music as heard while the music plays (from the
// reading at FSOUND_Stream_Play on, by the audio context's output position),
// so that a frozen page, a hidden tab or an audio stall moves picture and
// sound together; before the music starts and after it ends it is
// performance.now() in whole milliseconds, carried on from the music's last
// reading. It never runs back. ExitProcess tells the page that the demo ended
// and stops the program.
// Depends on Emscripten.
#include "platform/process.h"
#include "platform/timer.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr DWORD virtual_start = 1000;
std::uint64_t frames = 0;
bool music_playing = false;
DWORD music_time = 0;

// The page's clock: what performance.now() is added to, and the last reading.
double page_offset = 0;
DWORD last_reading = 0;
bool music_over = false;

// The music's position as heard, in ms; NaN before it sounds, infinity after its end.
EM_JS(double, page_heard_ms, (), {
    var heard = quiradel.heardMs();
    return heard === null ? NaN : heard;
});

DWORD page_clock()
{
    double reading = web::page_ms() + page_offset;
    if (music_playing && !music_over) {
        const double heard = page_heard_ms();
        if (std::isinf(heard)) {
            // Played to its end: the page's time from here on, from the last reading.
            music_over = true;
            page_offset = static_cast<double>(last_reading) - web::page_ms();
            reading = static_cast<double>(last_reading);
        } else {
            // Before the first sample is heard the clock waits at the start.
            reading = static_cast<double>(music_time) + (std::isnan(heard) ? 0.0 : heard);
        }
    }
    const auto now = static_cast<DWORD>(static_cast<std::uint64_t>(reading));
    if (now > last_reading)
        last_reading = now;
    return last_reading;
}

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
    return page_clock();
}

void ExitProcess(UINT exit_code)
{
    web::ended(static_cast<int>(exit_code));
    emscripten_force_exit(static_cast<int>(exit_code));
    __builtin_unreachable();
}
