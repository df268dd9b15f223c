// The signals that stop a capture: the drawing stops at the next frame and
// the output is finished as at --to.
#pragma once

void catch_stop_signals();
// The signal that asked the capture to stop; 0 while none has.
int stop_signal();
