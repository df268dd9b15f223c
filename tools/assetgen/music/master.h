// Mastering: a slow leveller that narrows the gap between quiet and loud
// sections a little (the still forest stays well below the finale), one
// gain that brings the integrated loudness to the target, then a
// look-ahead limiter that keeps every sample under the ceiling.
#pragma once

#include "music/render.h"

namespace assetgen {

struct master_settings {
    double target_lufs = -16.0;
    double ceiling_dbfs = -1.6;  // below -1 dBFS, with room for the encoder's overshoot
    double levelling = 0.3;      // share of each section's distance from the target taken away
    double max_boost_db = 9.0, max_cut_db = 6.0;
};

// Below these the whole track, and the difference between its channels,
// are taken away.
constexpr double low_cut_hz = 20.0, mono_bass_hz = 150.0;
// What is left of the difference between the channels above that.
constexpr double side_gain = 0.7;

// Returns the measured loudness after mastering.
double master(stereo& audio, const master_settings& settings);

} // namespace assetgen
