// The measuring side of the benchmark: the demo's own WinMain on the headless
// backend in this process, every part's initialisation and frames timed, the
// figures printed to stdout as "name value" lines for the bench to collect.
#pragma once

struct probe_options {
    int width = 1024;
    int height = 768;
    bool frames = true;   // false: each part draws one frame, then the next loads
    bool cold = false;    // drop the pictures from the page cache before each load
};

// Runs the demo to its closing message; the process ends there.
[[noreturn]] void run_probe(const probe_options& options);
