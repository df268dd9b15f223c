// Depends on SDL2 (SDL_Quit) and POSIX sigaction.
#include "platform/live/box_signals.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace live {

namespace {

volatile std::sig_atomic_t noted = 0;

void note(int number)
{
    noted = number;
}

} // namespace

signal_watch::signal_watch()
{
    noted = 0;
    struct sigaction watch {};
    watch.sa_handler = note;
    sigemptyset(&watch.sa_mask);
    sigaction(SIGINT, &watch, &saved_int);
    sigaction(SIGTERM, &watch, &saved_term);
}

signal_watch::~signal_watch()
{
    sigaction(SIGINT, &saved_int, nullptr);
    sigaction(SIGTERM, &saved_term, nullptr);
}

int signal_to_end_by()
{
    return noted;
}

void end_by_signal(int number)
{
    std::fprintf(stderr, "quiradel: ended by signal %d while a message box was up\n", number);
    std::fflush(stderr);
    SDL_Quit();
    std::signal(number, SIG_DFL);
    std::raise(number);
    std::_Exit(128 + number);
}

} // namespace live
