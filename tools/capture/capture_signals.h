// The signals that stop a capture. The first of SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, SIGUSR2 and SIGALRM stops the drawing at the next frame,
// and the output is finished as at --to. A second one gives up the output:
// the helper programs are killed at once, so that no wait on them can hold the
// capture, which then removes what it had begun and says so. A third ends the
// process from the handler itself, removing the files it guards.
#pragma once

#include <string>
#include <sys/types.h>

// quiet: the first signal is heard without a word.
void catch_stop_signals(bool quiet);
// The signal that asked the capture to stop; 0 while none has.
int stop_signal();
// The second one, which gives the output up; 0 while none has come.
int give_up_signal();
// "SIGINT", "SIGHUP", ...
std::string signal_name(int number);

// A helper process that a second signal kills; forget it once it has ended.
void guard_child(pid_t pid);
void forget_child(pid_t pid);
// A file that a third signal removes (a video not yet whole).
void guard_file(const std::string& path);
void forget_file(const std::string& path);
