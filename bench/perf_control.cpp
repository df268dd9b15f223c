#include "bench/perf_control.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

int control_fd = -2;   // -2: not opened yet, -1: not under perf
int ack_fd = -1;
bool sampling = false;

bool open_fifos()
{
    if (control_fd == -2) {
        const char* control = std::getenv(perf_control_variable);
        const char* ack = std::getenv(perf_ack_variable);
        control_fd = control ? open(control, O_WRONLY) : -1;
        ack_fd = ack ? open(ack, O_RDONLY) : -1;
    }
    return control_fd >= 0 && ack_fd >= 0;
}

// perf answers every command with "ack"; waiting for it keeps the switch exact.
void command(const char* text)
{
    if (write(control_fd, text, std::strlen(text)) < 0)
        return;
    char answer[8];
    [[maybe_unused]] const ssize_t got = read(ack_fd, answer, sizeof answer);
}

} // namespace

void perf_sampling_on()
{
    if (sampling || !open_fifos())
        return;
    command("enable");
    sampling = true;
}

void perf_sampling_off()
{
    if (!sampling || !open_fifos())
        return;
    command("disable");
    sampling = false;
}
