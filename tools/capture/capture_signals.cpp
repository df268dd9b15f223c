#include "tools/capture/capture_signals.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

struct named_signal {
    int number;
    const char* name;
};

// The signals whose default is to end the process (short of a core dump or
// a stop) and that someone sends to end a program: each finishes as Ctrl-C.
constexpr named_signal stop_signals[] = {
    {SIGINT, "SIGINT"},   {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"},   {SIGQUIT, "SIGQUIT"},
    {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"},
};

constexpr int most_children = 4;
constexpr int most_files = 4;

volatile std::sig_atomic_t first = 0;
bool on_terminal = false;
bool quiet = false;
volatile std::sig_atomic_t second = 0;
volatile std::sig_atomic_t children[most_children] = {};
// A path is written while its slot is unused, then the slot is marked used.
char files[most_files][PATH_MAX];
volatile std::sig_atomic_t file_used[most_files] = {};

void say_raw(const char* text)
{
    ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void on_stop_signal(int number)
{
    if (!first) {
        first = number;
        // Heard at once, even while a frame or ffmpeg takes its time.
        if (quiet)
            return;
        if (on_terminal)
            say_raw("\r\033[K");
        say_raw("quiradel-capture: stopping after this frame (a second signal gives the output up)\n");
        return;
    }
    if (!second) {
        second = number;
        for (int i = 0; i < most_children; ++i)
            if (children[i] > 0)
                kill(static_cast<pid_t>(children[i]), SIGKILL);
        return;
    }
    // The capture did not come out of what held it: only async-signal-safe
    // calls from here.
    for (int i = 0; i < most_children; ++i)
        if (children[i] > 0)
            kill(static_cast<pid_t>(children[i]), SIGKILL);
    for (int i = 0; i < most_files; ++i)
        if (file_used[i])
            unlink(files[i]);
    say_raw("\r\nquiradel-capture: stopped by a third signal: nothing was kept\n");
    _exit(128 + first);
}

} // namespace

void catch_stop_signals(bool quiet_wanted)
{
    on_terminal = isatty(STDERR_FILENO) == 1;
    quiet = quiet_wanted;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    // Calls under way go on: the handler only leaves marks and kills helpers.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const named_signal& s : stop_signals)
        sigaddset(&action.sa_mask, s.number);
    for (const named_signal& s : stop_signals)
        sigaction(s.number, &action, nullptr);
}

int stop_signal()
{
    return first;
}

int give_up_signal()
{
    return second;
}

std::string signal_name(int number)
{
    for (const named_signal& s : stop_signals)
        if (s.number == number)
            return s.name;
    return "signal " + std::to_string(number);
}

void guard_child(pid_t pid)
{
    for (int i = 0; i < most_children; ++i)
        if (children[i] <= 0) {
            children[i] = pid;
            return;
        }
}

void forget_child(pid_t pid)
{
    for (int i = 0; i < most_children; ++i)
        if (children[i] == pid)
            children[i] = 0;
}

void guard_file(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return;
    for (int i = 0; i < most_files; ++i)
        if (!file_used[i]) {
            std::memcpy(files[i], path.c_str(), path.size() + 1);
            file_used[i] = 1;
            return;
        }
}

void forget_file(const std::string& path)
{
    for (int i = 0; i < most_files; ++i)
        if (file_used[i] && path == files[i])
            file_used[i] = 0;
}
