// Phrase-shaped lines.
#include "music/line.h"

#include <cmath>

namespace assetgen {

// Turns a list of tones into notes on a score, for each voice, with velocity following a phrase
// arch: height 90 gives 76 at the phrase's start, 90 at two thirds and 80 at its end.
int phrase_velocity(int height, double position)
{
    const double peak = 2.0 / 3.0;
    const double below = position < peak ? 14.0 * (1.0 - position / peak) : 10.0 * (position - peak) / (1.0 - peak);
    return int(std::lround(double(height) - below));
}

void play_line(score& s, double t0, const std::vector<tone>& line, double phrase_beats, const std::vector<voice>& voices,
               double gap, double phrase_start)
{
    for (const tone& n : line) {
        // The 64 added phrases keep fmod's argument positive for notes before phrase_start: beat
        // -1 in 16-beat phrases gives 15/16, the end of a phrase.
        const double position = std::fmod(n.beat - phrase_start + 64 * phrase_beats, phrase_beats) / phrase_beats;
        for (const voice& v : voices)
            s.note(t0 + n.beat * beat, v.channel, n.key + v.transpose, phrase_velocity(v.velocity, position),
                   n.beats * beat - gap);
    }
}

} // namespace assetgen
