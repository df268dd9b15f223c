// The servers the live demo needs for the A/V measurement, each of the
// bench's own in a scratch directory below TMPDIR: Xvfb, and PulseAudio with a null sink
// (no sound card: the sink plays in real time on the system clock, and its
// monitor source gives back what it played).
#pragma once

#include <string>

#include <sys/types.h>

struct av_servers {
    std::string dir;            // scratch: the sound server's socket, runtime and log
    pid_t xvfb = -1;
    std::string display;        // ":N"
    std::string screen_file;    // Xvfb's screen, in X's window-dump layout
    pid_t sound = -1;
    std::string sound_server;   // "unix:<dir>/native", for PULSE_SERVER
    std::string monitor;        // the null sink's monitor source
};

// Starts both, or neither; *why says what failed.
bool start_av_servers(av_servers* servers, std::string* why);
// Stops both and removes the scratch directory with what it holds.
void stop_av_servers(av_servers* servers);
