#include "tools/capture/capture_signals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t caught = 0;

void on_stop_signal(int number)
{
    caught = number;
}

} // namespace

// SIGINT and SIGTERM stop the drawing at the next frame; the output is then
// finished as at --to. A second one ends the process at once.
void catch_stop_signals()
{
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stop_signal()
{
    return caught;
}
