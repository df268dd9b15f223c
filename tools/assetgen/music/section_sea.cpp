// The opening, 0 to 60 s: black and a bell for each caption, the sea and
// sky rising with the pad and strings (4 to 16 s), the title struck at
// 18 s when it shines brightest, the pulse that starts the streaming at
// 24 s, neon arpeggios while the logo flickers (27 to 38 s), a breath at
// 38 s, the tune under the last two captions and a climb into the pyramid.
#include "music/line.h"
#include "music/score.h"

#include <algorithm>
#include <cstdlib>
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

// A voicing turned over: its lowest note moved above its highest, as often
// as asked.
std::vector<int> inverted(std::vector<int> keys, int times)
{
    for (int i = 0; i < times; ++i) {
        const int top = *std::max_element(keys.begin(), keys.end());
        int& low = *std::min_element(keys.begin(), keys.end());
        while (low <= top) low += 12;
    }
    return keys;
}

// The key nearest to `key` among the voicing's pitch classes.
int chord_tone_near(const harmony& h, int key)
{
    int best = key, distance = 12;
    for (int k = key - 6; k <= key + 6; ++k)
        for (int p : h.pad)
            if ((k - p) % 12 == 0 && std::abs(k - key) < distance) {
                best = k;
                distance = std::abs(k - key);
            }
    return best;
}

void captions(score& s)
{
    // One bell for each caption as it appears, its notes a sixteenth apart.
    struct accent {
        double t;
        std::vector<int> keys;
        int velocity;
    };
    const accent accents[] = {
        {0.0, {74, 81, 88}, 70},  {5.0, {77, 84}, 62},       {15.0, {81, 86}, 48},
        {19.0, {82, 89}, 66},     {40.0, {81, 88, 93}, 74},  {46.0, {79, 86, 91}, 72},
    };
    for (const accent& a : accents) {
        s.cue(a.t, ch::bells, a.keys[0], a.velocity, 3.0);
        for (std::size_t i = 1; i < a.keys.size(); ++i)
            s.note(a.t + double(i) * beat / 4, ch::bells, a.keys[i], a.velocity - int(i) * 8, 3.0);
    }
    // The title fades in from 15 s and is brightest at 18 s: the timpani
    // roll through its fade into a struck chord with a crash.
    for (int i = 0; i < 24; ++i)
        s.note(15.0 + i * beat / 4, ch::timpani, 38, 30 + i * 3, 0.12);
    s.cue(18.0, ch::timpani, 38, 120, 2.5);
    s.cue_chord(18.0, ch::bells, {62, 69, 74, 77, 81}, 96, 4.0);
    s.cue(18.0, ch::drums, drum::crash, 100, 1.0);
    s.cymbal_swell(18.0, 84);
}

void pad_and_strings(score& s)
{
    s.program(0.0, ch::pad, 89);           // warm pad
    s.program(0.0, ch::strings, 49);       // slow strings
    s.program(0.0, ch::arp, 46);           // harp
    s.program(0.0, ch::bells, 8);          // celesta
    s.program(0.0, ch::timpani, 47);
    s.program(0.0, ch::fx, 119);           // reverse cymbal
    s.program(0.0, ch::bass, 38);          // synth bass
    s.program(0.0, ch::lead, 81);          // saw lead
    s.program(0.0, ch::melody, 80);        // square lead, soft
    s.program(0.0, ch::melody_layer, 73);  // flute, with the square
    s.program(0.0, ch::counter, 71);       // clarinet, answering
    // The pad breathes in from nothing; the sea and sky fade in 4 to 16 s.
    s.sweep(0.0, 4.0, ch::pad, cc::expression, 30, 70);
    s.sweep(4.0, 16.0, ch::pad, cc::expression, 70, 112);
    for (int b = 0; b < 30; b += span(b))
        s.chord(at_bar(b), ch::pad, chord_at(b).pad, 70, span(b) * bar - 0.02);
    // The strings come in at 8 s and turn their voicing over each time the
    // chords come round again.
    s.control(0.0, ch::strings, cc::expression, 0);
    s.sweep(8.0, 16.0, ch::strings, cc::expression, 20, 104);
    for (int b = 4; b < 30; b += span(b)) {
        std::vector<int> v;
        for (int k : chord_at(b).pad) v.push_back(k + 12);
        s.chord(at_bar(b), ch::strings, b < 28 ? inverted(v, (b / 8) % 3) : v, 64, span(b) * bar - 0.02);
    }
    // The harp ripples in eighths with the rising sea, a new figure each
    // bar and a new order of figures every four.
    const int figures[4][8] = {
        {0, 1, 2, 3, 4, 3, 2, 1},  // up and back
        {0, 2, 1, 3, 2, 4, 3, 5},  // climbing in thirds
        {5, 4, 3, 2, 1, 2, 3, 4},  // down from the octave
        {0, 2, 4, 6, 5, 3, 4, 2},  // wide
    };
    s.sweep(4.0, 16.0, ch::arp, cc::expression, 50, 106);
    for (int b = 2; b < 30; ++b) {
        if (b == 19) continue;  // the breath after the logo
        const std::vector<int> keys = arpeggio(chord_at(b));
        const int* figure = figures[(b + b / 4) % 4];
        for (int i = 0; i < 8; ++i)
            s.note(at_bar(b) + i * beat / 2, ch::arp, keys[std::size_t(figure[i])], 58 + (i == 0 ? 12 : 0), beat);
    }
}

void bass(score& s)
{
    // From 24 s: eighths on the root; in the chord's second bar it jumps to
    // the octave and the chord's note nearest the fifth, and every fourth
    // bar walks into the next chord from a step above.
    for (int b = 12; b < 30; ++b) {
        const int r = chord_at(b).root;
        if (b == 19) {
            s.note(at_bar(b), ch::bass, r, 96, bar);
            continue;
        }
        const int fifth = chord_tone_near(chord_at(b), r + 7) - r;
        const int next = chord_at(b + 1).root;
        const int approach = chord_tone_near(chord_at(b + 1), next + 2) - r;
        const int plain[8] = {0, 0, 0, 0, 0, 0, 0, 12};
        const int jumping[8] = {0, 0, 12, 0, 0, fifth, 0, 12};
        const int walking[8] = {0, 0, 12, 0, fifth, 12, fifth, approach};
        const int* steps = b % 4 == 3 && b < 28 ? walking : (b % 2 ? jumping : plain);
        for (int i = 0; i < 8; ++i) {
            const double t = at_bar(b) + i * beat / 2;
            if (b == 12 && i == 0)
                s.cue(t, ch::bass, r, 104, beat / 2 - 0.02);  // the streaming starts
            else
                s.note(t, ch::bass, r + steps[i], i % 2 ? 78 : 100, beat / 2 - 0.02);
        }
    }
}

void drums(score& s)
{
    for (int b = 12; b < 30; ++b) {
        const double t = at_bar(b);
        if (b <= 13) {
            // Half time until the logo: kick on 1 and 3, soft hats.
            if (b == 12)
                s.cue(t, ch::drums, drum::kick, 110, 0.1);
            else
                s.note(t, ch::drums, drum::kick, 110, 0.1);
            s.note(t + 2 * beat, ch::drums, drum::kick, 100, 0.1);
            for (int i = 0; i < 8; ++i)
                s.note(t + i * beat / 2, ch::drums, drum::closed_hat, i % 2 ? 50 : 70, 0.05);
            if (b == 13) {
                // The logo comes in on the third beat of bar 13, at 27 s.
                s.cue(t + 2 * beat, ch::drums, drum::crash, 110, 1.0);
                s.note(t + 3 * beat, ch::drums, drum::snare, 100, 0.1);
            }
            continue;
        }
        if (b == 19) {
            // 38 s: the logo is gone; a bar of air, a tom fill back in.
            s.cue(t, ch::drums, drum::kick, 100, 0.1);
            const int toms[] = {drum::high_tom, drum::high_tom, drum::mid_tom, drum::mid_tom,
                                drum::low_tom,  drum::low_tom,  drum::floor_tom, drum::floor_tom};
            for (int i = 0; i < 8; ++i)
                s.note(t + 2 * beat + i * beat / 4, ch::drums, toms[i], 70 + i * 6, 0.1);
            continue;
        }
        const bool fill = b % 4 == 3 && b < 28;  // the last bar of each four
        for (int q = 0; q < 4; ++q)
            s.note(t + q * beat, ch::drums, drum::kick, q == 0 ? 120 : 108, 0.1);
        if (b % 2 == 1)
            s.note(t + 2.5 * beat, ch::drums, drum::kick, 84, 0.1);  // a push into the third beat
        s.note(t + 1 * beat, ch::drums, drum::snare, 104, 0.1);
        if (!fill)
            s.note(t + 3 * beat, ch::drums, drum::snare, 108, 0.1);
        if (b % 4 == 1 && b < 28)
            s.note(t + 3.75 * beat, ch::drums, drum::snare, 48, 0.05);  // a ghost before the bar
        if (b >= 20 && b < 26)
            for (int q = 0; q < 4; ++q)
                s.note(t + q * beat, ch::drums, drum::ride, 70, 0.2);
        for (int i = 0; i < 16; ++i) {
            if (fill && i >= 12) continue;
            const bool open = i % 4 == 2 || (b % 4 == 2 && i == 15);
            s.note(t + i * beat / 4, ch::drums, open ? drum::open_hat : drum::closed_hat, open ? 70 : (i % 2 ? 46 : 64), 0.05);
        }
        if (fill)
            for (int i = 0; i < 4; ++i)
                s.note(t + 3 * beat + i * beat / 4, ch::drums, i < 2 ? drum::snare : drum::high_tom, 80 + i * 8, 0.05);
        if (b >= 28) {
            // The climb: snare in eighths, then sixteenths, ever louder.
            const int per_beat = b == 28 ? 2 : 4;
            for (int i = 0; i < 4 * per_beat; ++i)
                if (i % (2 * per_beat) != per_beat)  // the backbeat is already there
                    s.note(t + i * beat / per_beat, ch::drums, drum::snare, 60 + (b - 28) * 30 + i * 2, 0.05);
        }
        if (b == 20)
            s.cue(t, ch::drums, drum::crash, 100, 1.0);  // the fifth caption
    }
    s.cymbal_swell(60.0, 96);  // into the pyramid
}

// Neon arpeggios while the logo flickers, in sixteenths, the saw doubled
// by an electric piano; a new figure every two bars.
void logo_arpeggio(score& s)
{
    s.program(26.9, ch::lead_layer, 5);  // electric piano
    s.control(26.9, ch::lead, cc::expression, 96);
    s.control(26.9, ch::lead_layer, cc::expression, 100);
    const int figures[3][8] = {{0, 2, 4, 3, 1, 3, 4, 2}, {4, 3, 2, 0, 1, 2, 3, 4}, {0, 4, 2, 4, 1, 4, 3, 4}};
    const double start = 27.0, end = 38.0;
    int i = 0;
    for (double t = start; t < end - 1e-9; t += beat / 4, ++i) {
        const int b = int(t / bar);
        const std::vector<int>& v = chord_at(b).pad;
        const int* figure = figures[((b - 13) / 2) % 3];
        const int key = v[std::size_t(figure[i % 8])] + 12 + ((i / 8) % 2) * 12;
        const int velocity = (i % 4 == 0) ? 92 : 70;
        s.note(t, ch::lead, key, velocity, beat / 4 - 0.02);
        s.note(t, ch::lead_layer, key, velocity - 6, beat / 4 - 0.02);
    }
    s.sweep(37.0, 38.0, ch::lead, cc::expression, 96, 30);
    s.sweep(37.0, 38.0, ch::lead_layer, cc::expression, 100, 30);
}

// The tune under captions 5 and 6 (40 to 52 s), then the climb. Square
// and flute in unison; a clarinet answers in the tune's long notes with
// its own motifs; the saw and the strings join for the climb.
void tune(score& s)
{
    const std::vector<tone> line = {
        {0, 69, 1}, {1, 72, 1}, {2, 76, 2},                  // bar 20, F/A
        {4, 74, 1.5}, {5.5, 72, 0.5}, {6, 69, 2},            // bar 21
        {8, 67, 1}, {9, 72, 1}, {10, 74, 1}, {11, 76, 1},    // bar 22, C/E
        {12, 79, 3}, {15, 76, 1},                            // bar 23
        {16, 77, 1}, {17, 76, 1}, {18, 74, 1}, {19, 69, 1},  // bar 24, Dm9
        {20, 74, 4},                                         // bar 25
        {24, 74, 1}, {25, 77, 1}, {26, 81, 2},               // bar 26, Bbmaj7
        {28, 79, 1.5}, {29.5, 77, 0.5}, {30, 74, 2},         // bar 27
        {32, 74, 1}, {33, 79, 1}, {34, 82, 2},               // bar 28, Gm/Bb
        {36, 81, 2}, {38, 85, 2},                            // bar 29, A7
    };
    const std::vector<tone> answer = {
        {6.5, 62, 0.5}, {7, 60, 0.5}, {7.5, 57, 0.5},                    // the tail, an octave down
        {13, 60, 0.5}, {13.5, 62, 0.5}, {14, 64, 0.5}, {14.5, 67, 0.5},  // bar 22's climb again
        {21, 62, 1}, {22, 65, 1}, {23, 69, 1},                           // the opening, in D minor
        {30.5, 65, 0.5}, {31, 67, 0.5}, {31.5, 69, 0.5}, {32, 70, 2},    // up into Gm
        {34, 67, 2}, {36, 64, 2}, {38, 67, 2},                           // under the climb
    };
    s.control(39.0, ch::melody, cc::expression, 100);
    s.control(39.0, ch::melody_layer, cc::expression, 110);
    s.control(39.0, ch::counter, cc::expression, 96);
    play_line(s, 40.0, line, 8.0, {{ch::melody, 0, 88}, {ch::melody_layer, 0, 92}});
    play_line(s, 40.0, answer, 8.0, {{ch::counter, 0, 80}});
    // The saw and the strings double the climb.
    s.program(51.9, ch::lead_layer, 48);  // strings
    s.control(51.9, ch::lead, cc::expression, 70);
    s.control(51.9, ch::lead_layer, cc::expression, 80);
    s.sweep(52.0, 60.0, ch::lead, cc::expression, 60, 104);
    s.sweep(52.0, 60.0, ch::lead_layer, cc::expression, 70, 116);
    std::vector<tone> climb;
    for (const tone& n : line)
        if (n.beat >= 24) climb.push_back({n.beat - 24, n.key, n.beats});
    play_line(s, 52.0, climb, 8.0, {{ch::lead, 0, 78}, {ch::lead_layer, 0, 80}});
}

} // namespace

void compose_sea(score& s)
{
    pad_and_strings(s);
    captions(s);
    bass(s);
    drums(s);
    logo_arpeggio(s);
    tune(s);
}

} // namespace assetgen
