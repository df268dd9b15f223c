// Where the capture's CPU goes: a short capture (the demo's first 10 s at
// 60 fps) at each size and supersampling factor, on every core and pinned
// with taskset to 2 and to 4, each thread's CPU time read from /proc while it
// runs. Per frame: the rendering (the main thread, which drives Mesa, and
// llvmpipe's threads), the conversion (the feeder and its row workers) and
// the encoder (every thread of ffmpeg); the busiest thread of the conversion
// as a share of the writing time; and the speed against the CPU-bound limit,
// the rate that all three stages' CPU allows on the cores given.
#pragma once

#include "bench/capture_probe.h"

#include <map>
#include <string>

// A run of the stage probe is named and given its options as a capture run is.
using stage_config = capture_config;
constexpr stage_config stage_configs[] = {
    {"stages.1440x1080", "--size 1440x1080"},
    {"stages.2880x2160", "--size 2880x2160"},
    {"stages.960x720x2", "--size 960x720 --supersample 2"},
    {"stages.960x720x3", "--size 960x720 --supersample 3"},
    {"stages.960x720x4", "--size 960x720 --supersample 4"},
};
// Where the CPU-bound limit is also measured from each stage alone, in the
// same run: the rendering with the encoder left out, then the encoder alone
// on the very frames, then the two side by side, uncoupled.
constexpr const char* alone_configs[] = {"stages.1440x1080"};
// 0: every core of the machine; else taskset to the first N.
constexpr int stage_cores[] = {0, 4, 2};
// "all", "4cores", "2cores": the last part of the figures' prefix.
std::string stage_cores_name(int cores);

// One capture; figures such as "ratio", "render_cpu_ms", "busiest_share"; for
// the alone configurations also "alone_limit_ratio" and "of_alone_limit", and
// side by side "side_limit_ratio" and "of_side_limit".
bool run_stage_probe(const std::string& programs, const std::string& run_dir, const stage_config& config,
                     int cores, std::map<std::string, double>* figures, std::string* why);
