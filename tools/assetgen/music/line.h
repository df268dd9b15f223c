// Melodies: a line of tones played by one voice or several in unison or
// octaves, its velocity shaped along each phrase as a player would.
#pragma once

#include "music/score.h"

#include <vector>

namespace assetgen {

struct tone {
    double beat;   // from the line's start
    int key;
    double beats;  // written length
};

// One voice playing a line: its channel, its transposition in semitones,
// and its velocity at the height of each phrase.
struct voice {
    int channel;
    int transpose;
    int velocity;
};

// Velocity along a phrase, position 0 at its start and 1 at its end: it
// starts 14 below the height, reaches it two thirds of the way in and
// falls back 10 at the end.
int phrase_velocity(int height, double position);

// Plays the line from t0 with every voice; its phrases are `phrase_beats`
// long, the first starting at `phrase_start` (in beats); each note is let
// go `gap` seconds before its written length ends.
void play_line(score& s, double t0, const std::vector<tone>& line, double phrase_beats,
               const std::vector<voice>& voices, double gap = 0.03, double phrase_start = 0.0);

} // namespace assetgen
