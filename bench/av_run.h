// One round of the A/V measurement: the live demo of one build played whole
// under the bench's Xvfb, through its sound server, with the null sink's
// monitor recorded; the dialog and the windowed-mode question answered with
// Enter as a viewer would, through xdotool.
#pragma once

#include "bench/av_offset.h"
#include "bench/av_servers.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The figures of the round ("latency_ms", "part3.lag_ms", "part3.offset_ms",
// "part3.shown_after_heard_ms", "music_lost_ms", ...), or none with the
// reason in *why. sound_delay_ms > 0 has the probe start the music that much
// late on purpose.
std::map<std::string, double> run_av_round(const std::string& programs, const std::string& run_dir,
                                           const av_servers& servers, const std::vector<std::int16_t>& music,
                                           int sound_delay_ms, std::string* why);

// The run directory's music decoded as the demo's sound library decodes it.
std::vector<std::int16_t> decoded_music(const std::string& run_dir);
