// The signals that would end the process: from the time the live backend
// starts its video (and may change the display mode) each is noted instead,
// and the dialog's, the boxes' and the demo window's loops end the process by
// it, once the display mode is back, so that whoever sent it sees the process
// killed by it (status 128 + n) wherever the demo is. SDL's own handlers,
// which would only queue a close for SIGINT and SIGTERM, are not installed.
#pragma once

namespace live {

// Notes every terminating signal from now on (one the process was started
// with ignored, as under nohup, stays ignored). Once per process.
void watch_signals();

// The signal noted, or 0.
int signal_to_end_by();

// Ends the process by the signal noted, if there is one: says so on stderr,
// gives the display mode back (SDL_Quit), then raises it.
void end_if_signalled();

} // namespace live
