// The finale, 104 to 124 s, and the ending. The fog climbs from black to
// white over ten seconds, twice: so the music runs two five-bar waves in D
// minor, each struck at its start and climbing to its top (hats thicker,
// strings and choir louder, a snare roll, a swell), then falling back to
// be struck again. At 124 s the closing message: a D major chord, held,
// and let ring out.
#include "music/score.h"

#include <vector>

namespace assetgen {

namespace {

constexpr double start = 104.0;
constexpr double wave = 10.0;  // one fog cycle
constexpr double end = 124.0;

struct harmony {
    std::vector<int> keys;
    int root;
};

// One wave: Dm, Bb, F, C, A.
const harmony chords[5] = {
    {{50, 57, 62, 65, 69}, 38}, {{46, 53, 58, 62, 65}, 34}, {{53, 57, 60, 65, 69}, 41},
    {{48, 55, 60, 64, 67}, 36}, {{45, 52, 57, 61, 64}, 33},
};

void setup(score& s)
{
    s.program(start, ch::bass, 39);     // synth bass 2
    s.program(start, ch::strings, 48);  // strings
    s.program(start, ch::choir, 52);    // choir
    s.program(start, ch::lead, 81);     // saw lead
    s.program(start, ch::arp, 5);       // electric piano
    s.program(start, ch::pad, 89);
    s.program(start, ch::bells, 8);
    s.program(start, ch::melody, 80);   // square lead
    s.control(start, ch::melody, cc::expression, 96);
    s.control(start, ch::lead, cc::expression, 104);
    s.control(start, ch::arp, cc::expression, 96);
    s.control(start, ch::arp, cc::sustain, 0);
    s.control(start, ch::pad, cc::expression, 100);
}

void one_wave(score& s, double t0, int n)
{
    // The climb: strings and choir from soft to full over the wave.
    s.sweep(t0, t0 + wave - 0.1, ch::strings, cc::expression, 60, 124);
    s.sweep(t0, t0 + wave - 0.1, ch::choir, cc::expression, 40, 120);
    s.note(t0, ch::drums, drum::crash, 118, 1.0);
    s.note(t0, ch::timpani, 38, 116, 1.5);
    for (int b = 0; b < 5; ++b) {
        const double tb = t0 + at_bar(b);
        const harmony& h = chords[b];
        std::vector<int> high;
        for (int k : h.keys) high.push_back(k + 12);
        s.chord(tb, ch::strings, high, 80, bar - 0.02);
        s.chord(tb, ch::choir, h.keys, 76, bar - 0.02);
        s.chord(tb, ch::pad, h.keys, 64, bar - 0.02);
        // Bass: pumping eighths, octave on the off-beats.
        for (int i = 0; i < 8; ++i)
            s.note(tb + i * beat / 2, ch::bass, h.root + (i % 2 ? 12 : 0), i % 2 ? 90 : 112, beat / 2 - 0.03);
        // Electric piano in sixteenths through the chord.
        for (int i = 0; i < 16; ++i) {
            const int pick[8] = {0, 1, 2, 3, 4, 3, 2, 1};
            s.note(tb + i * beat / 4, ch::arp, h.keys[std::size_t(pick[i % 8])] + 24, i % 4 == 0 ? 84 : 62, beat / 4 - 0.02);
        }
        // Drums: four on the floor; hats in eighths, then sixteenths from
        // the third bar; a snare roll in the last one.
        for (int q = 0; q < 4; ++q)
            s.note(tb + q * beat, ch::drums, drum::kick, 120, 0.1);
        s.note(tb + beat, ch::drums, drum::snare, 110, 0.1);
        s.note(tb + 3 * beat, ch::drums, drum::snare, 110, 0.1);
        s.note(tb + beat, ch::drums, drum::clap, 80, 0.1);
        s.note(tb + 3 * beat, ch::drums, drum::clap, 84, 0.1);
        const int hats = b < 2 ? 8 : 16;
        for (int i = 0; i < hats; ++i) {
            const double th = tb + i * bar / hats;
            const bool open = hats == 8 ? i % 2 == 1 : i % 4 == 2;
            s.note(th, ch::drums, open ? drum::open_hat : drum::closed_hat, open ? 76 : 58 + (i % 2 ? 0 : 10), 0.05);
        }
        if (b == 4)
            for (int i = 0; i < 16; ++i)
                s.note(tb + i * beat / 4, ch::drums, drum::snare, 56 + i * 4, 0.05);
    }
    s.cymbal_swell(t0 + wave, 100 + n * 12);
}

void lead(score& s, double t0, int channel, int octave)
{
    struct tone {
        double beat;
        int key;
        double beats;
    };
    const tone line[] = {
        {0, 74, 1}, {1, 77, 1}, {2, 81, 1}, {3, 86, 1},
        {4, 84, 1.5}, {5.5, 82, 0.5}, {6, 81, 1}, {7, 77, 1},
        {8, 81, 1}, {9, 84, 1}, {10, 89, 1}, {11, 88, 1},
        {12, 88, 2}, {14, 86, 1}, {15, 84, 1},
        {16, 85, 2}, {18, 88, 1}, {19, 81, 1},
    };
    for (const tone& n : line)
        s.note(t0 + n.beat * beat, channel, n.key + octave, 100, n.beats * beat - 0.03);
}

void ending(score& s)
{
    // The closing chord: D major over every section's colours.
    const std::vector<int> d_major = {38, 50, 57, 62, 66, 69, 74};
    s.note(end, ch::drums, drum::crash, 124, 3.0);
    s.note(end, ch::drums, drum::kick, 124, 0.2);
    s.note(end, ch::timpani, 38, 124, 3.0);
    s.control(end - 0.01, ch::strings, cc::expression, 120);
    s.control(end - 0.01, ch::choir, cc::expression, 110);
    s.chord(end, ch::strings, {62, 66, 69, 74}, 100, 3.2);
    s.chord(end, ch::choir, {50, 57, 62, 66}, 96, 3.2);
    s.chord(end, ch::pad, d_major, 84, 3.6);
    s.chord(end, ch::bells, {74, 78, 81, 86}, 90, 4.0);
    s.note(end, ch::bass, 26, 110, 3.0);
    s.note(end, ch::drone, 38, 100, 3.2);
    // Everything dies away over the last seconds.
    s.sweep(end + 0.5, end + 3.5, ch::strings, cc::expression, 120, 0);
    s.sweep(end + 0.5, end + 3.5, ch::choir, cc::expression, 110, 0);
    s.sweep(end + 1.0, end + 4.0, ch::pad, cc::expression, 100, 0);
    s.sweep(end + 1.0, end + 4.0, ch::drone, cc::expression, 90, 0);
}

} // namespace

void compose_finale(score& s)
{
    setup(s);
    for (int n = 0; n < 2; ++n) {
        one_wave(s, start + n * wave, n);
        lead(s, start + n * wave, ch::lead, 0);
    }
    // The second wave doubles the tune an octave down.
    lead(s, start + wave, ch::melody, -12);
    ending(s);
}

} // namespace assetgen
