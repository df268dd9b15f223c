// The music as note events: one small score per section, at 120 beats a
// minute in 4/4, so a bar is 2 s and the parts' changes at 60, 84, 104 and
// 124 s fall on bar lines 30, 42, 52 and 62.
#pragma once

#include <vector>

namespace assetgen {

enum class event_kind { note_off, program, control, note_on };  // order at equal times

struct midi_event {
    double time;  // seconds from the start
    int channel;
    event_kind kind;
    int a, b;     // key and velocity, program, or controller and value
    bool cue = false;  // struck on a picture's event: played exactly on time
    double aim = 0.0;  // a cue's picture event, as written (a swell peaks there)
};

// Channels, one role each, the same in every section.
namespace ch {
constexpr int pad = 0, bells = 1, strings = 2, arp = 3, bass = 4, lead = 5, melody = 6, choir = 7,
              timpani = 8, drums = 9, pluck = 10, fx = 11, drone = 12,
              lead_layer = 13,    // a fuller voice doubling the lead
              melody_layer = 14,  // the same for the melody
              counter = 15;       // answers and counter-melodies
}

// General MIDI drum keys.
namespace drum {
constexpr int kick = 36, snare = 38, clap = 39, closed_hat = 42, pedal_hat = 44, open_hat = 46, crash = 49,
              ride = 51, tambourine = 54, splash = 55, low_tom = 45, mid_tom = 47, high_tom = 50, floor_tom = 43,
              conga_high_mute = 62, conga_high = 63, conga_low = 64, shaker = 70, triangle = 81;
}

constexpr double beat = 0.5;  // seconds
constexpr double bar = 2.0;
inline double at_bar(double b) { return b * bar; }

// Notes are written on the grid; the humaniser plays them afterwards. Each
// note is its note_on followed at once by its note_off, until the piece is
// sorted.
struct score {
    std::vector<midi_event> events;

    void note(double t, int channel, int key, int velocity, double length);
    void chord(double t, int channel, const std::vector<int>& keys, int velocity, double length);
    // A hit on a picture's event (a caption, the title, a part's change):
    // the humaniser leaves it where it is.
    void cue(double t, int channel, int key, int velocity, double length);
    void cue_chord(double t, int channel, const std::vector<int>& keys, int velocity, double length);
    void program(double t, int channel, int program);
    void control(double t, int channel, int controller, int value);
    // A controller swept linearly from v0 to v1 over [t0, t1], a step
    // every 20 ms.
    void sweep(double t0, double t1, int channel, int controller, int v0, int v1);
    // A reversed cymbal on the fx channel whose swell peaks at `target`.
    void cymbal_swell(double target, int velocity);
};

// Controllers used by the sections.
namespace cc {
constexpr int volume = 7, pan = 10, expression = 11, sustain = 64, reverb = 91, chorus = 93;
}

void compose_sea(score& s);      // 0 to 60 s: the opening
void compose_pyramid(score& s);  // 60 to 84 s
void compose_forest(score& s);   // 84 to 104 s
void compose_finale(score& s);   // 104 to 124 s and the ending

// The piece as written: every note on the grid, in the order written.
score written_score();
// The frame rate the piece is placed on the pictures for: the capture's
// default and a common display's.
constexpr unsigned cue_frame_rate = 60;

// The piece as played: written, humanised, moved to where the pictures
// really change at cue_frame_rate (each section by its part's delay, each
// cue onto the first frame that shows its event), and sorted by time (at
// equal times in the order of event_kind, so a repeated key ends before it
// starts again).
score compose();

// A note that ends after the next strike of its key ends there (on the
// written order, each note_on followed by its note_off).
void end_before_next_strike(score& s);
// Seconds of music: the last chord and its tail.
constexpr double music_length = 130.0;

} // namespace assetgen
