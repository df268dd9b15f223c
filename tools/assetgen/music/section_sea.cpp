// The opening, 0 to 60 s: black and a bell for each caption, the sea and
// sky rising with the pad and strings (4 to 16 s), the title struck at
// 15 s, the pulse that starts the streaming at 24 s, neon arpeggios while
// the logo flickers (27 to 38 s), a breath at 38 s, the tune under the
// last two captions and a climb into the pyramid.
#include "music/score.h"

#include <vector>

namespace assetgen {

namespace {

struct harmony {
    std::vector<int> pad;  // voicing, around the middle of the keyboard
    int root;              // bass key
};

// Two bars a chord: Dm9, Bbmaj7, Fmaj7/A, Csus2/E, and at the end Gm/Bb
// and A7 to lead into D.
const harmony cycle[] = {
    {{50, 57, 60, 64, 65}, 38},
    {{46, 53, 57, 62, 65}, 34},
    {{45, 53, 57, 60, 64}, 33},
    {{52, 55, 60, 62, 67}, 40},
};
const harmony lead_in[] = {
    {{46, 55, 58, 62, 67}, 34},
    {{45, 55, 61, 64, 69}, 33},
};

const harmony& chord_at(int bar_index)
{
    if (bar_index == 28) return lead_in[0];
    if (bar_index == 29) return lead_in[1];
    return cycle[(bar_index / 2) % 4];
}

// Bars until the next change of chord.
int span(int bar_index) { return bar_index >= 28 ? 1 : 2; }

// Arpeggio of a voicing: up through its notes and an octave above.
std::vector<int> arpeggio(const harmony& h)
{
    std::vector<int> keys;
    for (int k : h.pad) keys.push_back(k + 12);
    for (int k : h.pad) keys.push_back(k + 24);
    return keys;
}

void captions(score& s)
{
    // One bell for each caption as it appears.
    struct accent {
        double t;
        std::vector<int> keys;
        int velocity;
    };
    const accent accents[] = {
        {0.05, {74, 81, 88}, 70},  {5.0, {77, 84}, 62},        {19.0, {82, 89}, 66},
        {40.0, {81, 88, 93}, 74},  {46.0, {79, 86, 91}, 72},
    };
    for (const accent& a : accents)
        for (std::size_t i = 0; i < a.keys.size(); ++i)
            s.note(a.t + double(i) * 0.12, ch::bells, a.keys[i], a.velocity - int(i) * 8, 3.0);
    // The title at 15 s: timpani roll into a struck chord with a crash.
    for (int i = 0; i < 16; ++i)
        s.note(13.0 + i * 0.125, ch::timpani, 38, 40 + i * 4, 0.12);
    s.note(15.0, ch::timpani, 38, 120, 2.5);
    s.chord(15.0, ch::bells, {62, 69, 74, 77, 81}, 96, 4.0);
    s.note(15.0, ch::drums, drum::crash, 100, 1.0);
    s.cymbal_swell(15.0, 84);  // into the title
}

void pad_and_strings(score& s)
{
    s.program(0.0, ch::pad, 89);      // warm pad
    s.program(0.0, ch::strings, 49);  // slow strings
    s.program(0.0, ch::arp, 46);      // harp
    s.program(0.0, ch::bells, 8);     // celesta
    s.program(0.0, ch::timpani, 47);
    s.program(0.0, ch::fx, 119);      // reverse cymbal
    s.program(0.0, ch::bass, 38);     // synth bass
    s.program(0.0, ch::lead, 81);     // saw lead
    s.program(0.0, ch::melody, 80);   // square lead, soft
    // The pad breathes in from nothing; the sea and sky fade in 4 to 16 s.
    s.sweep(0.0, 4.0, ch::pad, cc::expression, 30, 70);
    s.sweep(4.0, 16.0, ch::pad, cc::expression, 70, 118);
    for (int b = 0; b < 30; b += span(b))
        s.chord(at_bar(b), ch::pad, chord_at(b).pad, 70, span(b) * bar - 0.02);
    s.control(0.0, ch::strings, cc::expression, 0);
    s.sweep(8.0, 16.0, ch::strings, cc::expression, 20, 110);
    for (int b = 4; b < 30; b += span(b)) {
        std::vector<int> v;
        for (int k : chord_at(b).pad) v.push_back(k + 12);
        s.chord(at_bar(b), ch::strings, v, 64, span(b) * bar - 0.02);
    }
    // The harp ripples in eighths with the rising sea.
    s.sweep(4.0, 16.0, ch::arp, cc::expression, 50, 112);
    for (int b = 2; b < 30; ++b) {
        if (b == 19) continue;  // the breath after the logo
        const std::vector<int> keys = arpeggio(chord_at(b));
        for (int i = 0; i < 8; ++i) {
            const int idx = i < 5 ? i : 9 - i;
            s.note(at_bar(b) + i * beat / 2, ch::arp, keys[std::size_t(idx) % keys.size()], 58 + (i == 0 ? 14 : 0), beat);
        }
    }
}

void rhythm(score& s)
{
    // Bass from 24 s: eighths on the root, the octave on the last one.
    for (int b = 12; b < 30; ++b) {
        if (b == 19) {
            s.note(at_bar(b), ch::bass, chord_at(b).root, 96, bar);
            continue;
        }
        for (int i = 0; i < 8; ++i)
            s.note(at_bar(b) + i * beat / 2, ch::bass, chord_at(b).root + (i == 7 ? 12 : 0), i % 2 ? 78 : 100, beat / 2 - 0.02);
    }
    for (int b = 12; b < 30; ++b) {
        const double t = at_bar(b);
        if (b < 13 || (b == 13)) {
            // Half time until the logo: kick on 1 and 3, soft hats.
            s.note(t, ch::drums, drum::kick, 110, 0.1);
            s.note(t + 2 * beat, ch::drums, drum::kick, 100, 0.1);
            for (int i = 0; i < 8; ++i)
                s.note(t + i * beat / 2, ch::drums, drum::closed_hat, i % 2 ? 50 : 70, 0.05);
            if (b == 13) {
                // The logo comes in on the third beat of bar 13, at 27 s.
                s.note(t + 2 * beat, ch::drums, drum::crash, 110, 1.0);
                s.note(t + 3 * beat, ch::drums, drum::snare, 100, 0.1);
            }
            continue;
        }
        if (b == 19) {
            // 38 s: the logo is gone; a bar of air, a tom fill back in.
            s.note(t, ch::drums, drum::kick, 100, 0.1);
            const int toms[] = {drum::high_tom, drum::high_tom, drum::mid_tom, drum::mid_tom, drum::low_tom, drum::low_tom, drum::floor_tom, drum::floor_tom};
            for (int i = 0; i < 8; ++i)
                s.note(t + 2 * beat + i * beat / 4, ch::drums, toms[i], 70 + i * 6, 0.1);
            continue;
        }
        const bool build = b >= 26;
        for (int q = 0; q < 4; ++q)
            s.note(t + q * beat, ch::drums, drum::kick, q == 0 ? 120 : 108, 0.1);
        s.note(t + 1 * beat, ch::drums, drum::snare, 104, 0.1);
        s.note(t + 3 * beat, ch::drums, drum::snare, 108, 0.1);
        if (b >= 20 && b < 26)
            for (int q = 0; q < 4; ++q)
                s.note(t + q * beat, ch::drums, drum::ride, 70, 0.2);
        for (int i = 0; i < 16; ++i) {
            const bool off = i % 4 == 2;
            s.note(t + i * beat / 4, ch::drums, off ? drum::open_hat : drum::closed_hat, off ? 70 : (i % 2 ? 46 : 64), 0.05);
        }
        if (build && b >= 28) {
            // The climb: snare in eighths, then sixteenths, ever louder.
            const int per_beat = b == 28 ? 2 : 4;
            for (int i = 0; i < 4 * per_beat; ++i)
                s.note(t + i * beat / per_beat, ch::drums, drum::snare, 60 + (b - 28) * 30 + i * 2, 0.05);
        }
        if (b == 20)
            s.note(t, ch::drums, drum::crash, 100, 1.0);
    }
    s.cymbal_swell(60.0, 96);  // into the pyramid
}

// Neon arpeggios while the logo flickers, in sixteenths.
void logo_arpeggio(score& s)
{
    s.control(26.9, ch::lead, cc::expression, 100);
    const double start = 27.0, end = 38.0;
    int i = 0;
    for (double t = start; t < end - 1e-9; t += beat / 4, ++i) {
        const int b = int(t / bar);
        const std::vector<int>& v = chord_at(b).pad;
        const int pattern[] = {0, 2, 4, 3, 1, 3, 4, 2};
        const int key = v[std::size_t(pattern[i % 8])] + 12 + ((i / 8) % 2) * 12;
        s.note(t, ch::lead, key, (i % 4 == 0) ? 96 : 72, beat / 4 - 0.02);
    }
    s.sweep(37.0, 38.0, ch::lead, cc::expression, 100, 30);
}

// The tune under captions 5 and 6 (40 to 52 s), then the climb.
void tune(score& s)
{
    struct tone {
        double beat;
        int key;
        double beats;
    };
    const tone line[] = {
        {0, 69, 1}, {1, 72, 1}, {2, 76, 2},           // bar 20, F/A
        {4, 74, 1.5}, {5.5, 72, 0.5}, {6, 69, 2},     // bar 21
        {8, 67, 1}, {9, 72, 1}, {10, 74, 1}, {11, 76, 1},  // bar 22, C/E
        {12, 79, 3}, {15, 76, 1},                     // bar 23
        {16, 77, 1}, {17, 76, 1}, {18, 74, 1}, {19, 69, 1},  // bar 24, Dm9
        {20, 74, 4},                                  // bar 25
        {24, 74, 1}, {25, 77, 1}, {26, 81, 2},        // bar 26, Bbmaj7
        {28, 79, 1.5}, {29.5, 77, 0.5}, {30, 74, 2},  // bar 27
        {32, 74, 1}, {33, 79, 1}, {34, 82, 2},        // bar 28, Gm/Bb
        {36, 81, 2}, {38, 85, 2},                     // bar 29, A7
    };
    s.control(39.0, ch::melody, cc::expression, 110);
    for (const tone& n : line)
        s.note(40.0 + n.beat * beat, ch::melody, n.key, 96, n.beats * beat - 0.03);
    // The saw lead doubles the climb.
    s.control(51.9, ch::lead, cc::expression, 70);
    s.sweep(52.0, 60.0, ch::lead, cc::expression, 60, 110);
    for (const tone& n : line)
        if (n.beat >= 24)
            s.note(40.0 + n.beat * beat, ch::lead, n.key, 76, n.beats * beat - 0.03);
}

} // namespace

void compose_sea(score& s)
{
    pad_and_strings(s);
    captions(s);
    rhythm(s);
    logo_arpeggio(s);
    tune(s);
}

} // namespace assetgen
