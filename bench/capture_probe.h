// The capture tool's speed: quiradel-capture writes the whole demo at
// 1280 x 720, 60 fps, into an H.264 video with its music, in a scratch
// directory; the figures are its speed against real time and the peak memory
// of the capture and of its encoder.
#pragma once

#include <map>
#include <string>

struct capture_figures {
    std::map<std::string, double> figures;
};

bool run_capture_probe(const std::string& run_dir, capture_figures* out,
                       std::map<std::string, std::string>* notes);
