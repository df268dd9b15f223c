// The live backend's millisecond clock and process exit.
// timeGetTime counts from boot like its namesake (CLOCK_MONOTONIC), wrapping at 2^32 ms.
// ExitProcess leaves through exit(), so SDL_Quit (registered when video started)
// gives the desktop's display mode back; the GL drawing is finished first.
#include "platform/live/live_window.h"
#include "platform/process.h"
#include "platform/timer.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

DWORD timeGetTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const unsigned long long ms =
        static_cast<unsigned long long>(now.tv_sec) * 1000ull +
        static_cast<unsigned long long>(now.tv_nsec) / 1000000ull;
    return static_cast<DWORD>(ms);
}

void ExitProcess(UINT exit_code)
{
    live::finish_drawing();
    std::fflush(stderr);
    std::exit(static_cast<int>(exit_code));
}
