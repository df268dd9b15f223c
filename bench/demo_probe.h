// The measuring side of the benchmark: the demo's own WinMain on the headless
// backend in this process, every part's initialisation and frames timed, the
// figures printed to stdout as "name value" lines for the bench to collect.
#pragma once

struct probe_options {
    int width = 1024;
    int height = 768;
    bool frames = true;   // false: each part draws one frame, then the next loads
    bool cold = false;    // drop the pictures from the page cache at the start and before each load
    // Real time that passes, when only loads are timed, where the demo would
    // take it: the viewer's look at the dialog, and each part but the last
    // playing. A port layer that reads ahead does its reading then.
    int dialog_pause_ms = 0;
    int part_pause_ms = 0;
};

// Runs the demo to its closing message; the process ends there.
[[noreturn]] void run_probe(const probe_options& options);
