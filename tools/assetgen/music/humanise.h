// Playing the written score as players would: each part's notes come a few
// milliseconds off the grid, some parts a little behind the beat, the hats
// ride ahead of it and swing their off-beat sixteenths, the bar's strong
// beats are accented and every velocity varies a little. Seeded: the same
// score and seed are played the same way every time, and each note's
// deviation depends only on the note itself (its channel, key and written
// time), so changing one bar leaves the others as they were played. Cues,
// the hits on picture events, stay exactly where they are written.
#pragma once

#include "music/score.h"

#include <cstdint>

namespace assetgen {

constexpr std::uint64_t default_feel_seed = 0x5eed2107u;

// The longest a played note moves from its written time, swing included,
// and the most its velocity changes, accent included.
constexpr double max_offset_seconds = 0.020;
constexpr int max_velocity_change = 16;

// On the written order (each note_on followed by its note_off), which it
// keeps. A note never moves before the program change that gives it its
// instrument, and a note that would now end after the next strike of the
// same key ends at that strike.
void humanise(score& s, std::uint64_t seed);

} // namespace assetgen
