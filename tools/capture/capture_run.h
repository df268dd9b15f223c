// The capture tool: the demo's own WinMain run on the headless backend, its
// frames and its music written out. Returns the process's exit status (and
// when the demo ends the process itself, exits with it): 0 when the capture
// is complete, 1 when something stopped it, 2 for a mistake in the options.
#pragma once

int run_capture(int argc, const char* const* argv);
