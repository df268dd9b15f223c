// SIGINT and SIGTERM while a message box is up: they end the process, by
// that signal, once the display mode is back. (For the setup dialog and the
// demo window, SDL's own handlers turn them into a close.)
#pragma once

#include <csignal>

namespace live {

// Notes SIGINT and SIGTERM for as long as it lives, in place of SDL's own
// handlers (which only queue SDL_QUIT), and puts those back at its end.
struct signal_watch {
    signal_watch();
    ~signal_watch();
    signal_watch(const signal_watch&) = delete;
    signal_watch& operator=(const signal_watch&) = delete;

    struct sigaction saved_int {}, saved_term {};
};

// The signal noted since the watch began, or 0.
int signal_to_end_by();

// Gives the display mode back (SDL_Quit), then ends by the signal itself, so
// that whoever sent it sees the process killed by it.
[[noreturn]] void end_by_signal(int number);

} // namespace live
