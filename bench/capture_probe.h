// The capture tool's speed: quiradel-capture writes the whole demo at 60 fps
// into an H.264 video with its music, in a scratch directory, once at its
// default size (1440 x 1080) and once at 960 x 720 supersampled twice; the
// figures are its speed against real time and the peak memory of the capture
// and of its encoder.
#pragma once

#include <map>
#include <string>

struct capture_figures {
    std::map<std::string, double> figures;
};

struct capture_config {
    const char* name;        // the figures' prefix
    const char* arguments;   // what quiradel-capture is given, besides -o
};
constexpr capture_config capture_configs[] = {
    {"capture", ""},
    {"capture_supersampled", "--size 960x720 --supersample 2"},
};

// programs: where that build's quiradel-capture is; it runs in run_dir.
bool run_capture_probe(const std::string& programs, const std::string& run_dir,
                       const capture_config& config, capture_figures* out,
                       std::map<std::string, std::string>* notes);
