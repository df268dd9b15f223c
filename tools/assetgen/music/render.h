// Rendering a score with FluidSynth into floating-point stereo at 44.1 kHz.
#pragma once

#include "music/score.h"

#include <string>
#include <vector>

namespace assetgen {

constexpr int sample_rate = 44100;

struct stereo {
    std::vector<float> left, right;
};

// Every event is applied between two writes of the synthesiser, at the
// sample nearest its time (the synthesiser itself then starts it at the
// beginning of its next 64-sample block). Float output, so no dither: the
// same score gives the same samples. Returns false (with a message) when
// the soundfont cannot be loaded.
bool render(const score& s, double seconds, const std::string& soundfont, stereo& out);

extern const char* const default_soundfont;

} // namespace assetgen
