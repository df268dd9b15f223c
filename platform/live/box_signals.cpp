// Depends on SDL2 (SDL_Quit) and POSIX sigaction.
#include "platform/live/box_signals.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace live {

namespace {

// Every signal whose default action ends the process and that another
// process sends to stop it (not the faults a program raises on itself).
constexpr int terminating[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2, SIGPIPE,
                               SIGALRM, SIGPOLL, SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ};

volatile std::sig_atomic_t noted = 0;
bool watching = false;

void note(int number)
{
    if (noted == 0)
        noted = number;
}

} // namespace

void watch_signals()
{
    if (watching)
        return;
    watching = true;
    struct sigaction watch {};
    watch.sa_handler = note;
    sigemptyset(&watch.sa_mask);
    for (int number : terminating) {
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(number, &watch, nullptr);
    }
}

int signal_to_end_by()
{
    return noted;
}

void end_if_signalled()
{
    const int number = noted;
    if (number == 0)
        return;
    // A closed stderr must not raise SIGPIPE before the mode is back.
    std::signal(SIGPIPE, SIG_IGN);
    std::fprintf(stderr, "quiradel: ended by signal %d (SIG%s)\n", number, sigabbrev_np(number));
    std::fflush(stderr);
    SDL_Quit();
    std::signal(number, SIG_DFL);
    sigset_t only {};
    sigemptyset(&only);
    sigaddset(&only, number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(number);
    std::_Exit(128 + number);
}

} // namespace live
