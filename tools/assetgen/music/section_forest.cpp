// The forest by the sea, 84 to 104 s: night and stillness in F, the
// quietest part of the piece. Piano arpeggios under the pedal, soft
// strings, a flute over the water answered by a cello in its long notes, a
// few bells like the moon's glitter. It grows across its twenty seconds:
// every voice louder bar by bar, a heartbeat of low drums from the third
// chord, shakers and a ride from the fourth; in the last bars the timpani
// and a swell turn it towards D minor and into the finale's drop.
#include "music/line.h"
#include "music/score.h"

#include <vector>

namespace assetgen {

namespace {

constexpr double start = 84.0;

struct harmony {
    std::vector<int> keys;
    int root;
};

// Two bars each: Fmaj9, Am7, Bbmaj9, Gm9, then A7sus4 and A7.
const harmony chords[] = {
    {{53, 57, 60, 64, 67}, 41}, {{45, 52, 55, 60, 64}, 33}, {{46, 53, 57, 60, 62}, 34},
    {{43, 50, 53, 57, 58}, 31}, {{45, 52, 55, 57, 62}, 33}, {{45, 52, 55, 61, 64}, 33},
};

const harmony& chord_at(int b) { return b < 8 ? chords[b / 2] : chords[b - 4]; }

// The crescendo: what a note gains in velocity by its bar.
int growth(int b) { return b * 3; }

void piano(score& s)
{
    s.program(start, ch::arp, 0);  // piano
    s.sweep(start, start + 19.5, ch::arp, cc::expression, 80, 120);
    // The left hand's order through the chord changes every two bars; the
    // second bar of each chord lifts its last beat an octave.
    const int orders[4][8] = {
        {0, 2, 4, 1, 3, 4, 2, 1},
        {0, 1, 2, 3, 4, 3, 2, 1},
        {0, 2, 1, 3, 2, 4, 3, 1},
        {0, 3, 4, 2, 1, 4, 3, 2},
    };
    for (int b = 0; b < 10; ++b) {
        const double t0 = start + at_bar(b);
        const harmony& h = chord_at(b);
        s.control(t0, ch::arp, cc::sustain, 0);
        s.control(t0 + 0.01, ch::arp, cc::sustain, 127);
        const int* order = orders[(b / 2) % 4];
        if (b == 0)
            s.cue(t0, ch::arp, h.root, 64, bar);  // the forest appears
        else
            s.note(t0, ch::arp, h.root, 64 + growth(b), bar);
        for (int i = 0; i < 8; ++i) {
            const int lift = b % 2 == 1 && i >= 6 ? 12 : 0;
            s.note(t0 + i * beat / 2, ch::arp, h.keys[std::size_t(order[i])] + 12 + lift,
                   (i == 0 ? 60 : 46 + (i % 3) * 4) + growth(b), beat);
        }
    }
    s.control(start + at_bar(10), ch::arp, cc::sustain, 0);
}

void strings_and_pad(score& s)
{
    s.program(start, ch::strings, 49);
    s.program(start, ch::pad, 88);    // new-age pad
    s.program(start, ch::bells, 10);  // music box
    s.sweep(start, start + 16.0, ch::strings, cc::expression, 40, 96);
    s.sweep(start, start + 19.5, ch::pad, cc::expression, 64, 112);
    for (int b = 0; b < 10; b += (b < 8 ? 2 : 1)) {
        const int length = b < 8 ? 2 : 1;
        const harmony& h = chord_at(b);
        std::vector<int> high;
        for (int k : h.keys) high.push_back(k + 12);
        s.chord(start + at_bar(b), ch::strings, high, 54 + growth(b), length * bar - 0.02);
        s.chord(start + at_bar(b), ch::pad, h.keys, 52 + growth(b), length * bar - 0.02);
    }
    // Glitter: a few high music-box notes from the chord, sparse.
    const double sparkle[] = {1.75, 3.5, 6.25, 9.0, 11.5, 13.75, 16.25};
    for (std::size_t i = 0; i < sizeof sparkle / sizeof sparkle[0]; ++i) {
        const int b = int(sparkle[i] / bar);
        const harmony& h = chord_at(b);
        s.note(start + sparkle[i], ch::bells, h.keys[(i * 3) % h.keys.size()] + 24, 46, 1.5);
    }
}

void flute_and_cello(score& s)
{
    s.program(start, ch::melody, 73);   // flute
    s.program(start, ch::counter, 42);  // cello
    s.sweep(start, start + 19.5, ch::melody, cc::expression, 92, 124);
    s.sweep(start, start + 19.5, ch::counter, cc::expression, 88, 122);
    const std::vector<tone> line = {
        {0, 84, 2}, {2, 81, 1}, {3, 79, 1},   {4, 77, 4},
        {8, 76, 2}, {10, 79, 1}, {11, 81, 1}, {12, 84, 3}, {15, 81, 1},
        {16, 86, 2}, {18, 84, 1}, {19, 82, 1}, {20, 81, 4},
        {24, 79, 1}, {25, 81, 1}, {26, 82, 1}, {27, 86, 1}, {28, 84, 4},
        {32, 74, 2}, {34, 76, 2}, {36, 73, 4},
    };
    // The cello answers each of the flute's phrases while it holds its
    // last note, with the phrase's own motif turned over, two octaves down.
    const std::vector<tone> answer = {
        {5, 60, 1}, {6, 57, 1}, {7, 55, 1},                     // the opening fall
        {13, 52, 0.5}, {13.5, 55, 0.5}, {14, 57, 1},           // the climb
        {21, 62, 1}, {22, 60, 1}, {23, 58, 1},                  // the turn down
        {29, 55, 1}, {30, 57, 1}, {31, 58, 0.5}, {31.5, 62, 0.5},
        {37, 57, 1}, {38, 55, 1}, {39, 52, 1},                  // and down to the finale
    };
    play_line(s, start, line, 8.0, {{ch::melody, 0, 78}}, 0.04);
    play_line(s, start, answer, 4.0, {{ch::counter, 0, 66}}, 0.04, 5.0);
}

// A heartbeat from the third chord (bar 4): a soft low drum on one and
// the and of two, then from bar 6 a shaker in eighths and a ride on the
// beats, all growing.
void heartbeat(score& s)
{
    for (int b = 4; b < 10; ++b) {
        const double t0 = start + at_bar(b);
        const int v = 50 + (b - 4) * 9;
        s.note(t0, ch::drums, drum::kick, v, 0.1);
        s.note(t0 + 1.5 * beat, ch::drums, drum::kick, v - 12, 0.1);
        s.note(t0, ch::drums, drum::floor_tom, v - 10, 0.2);
        if (b < 6) continue;
        for (int i = 0; i < 8; ++i)
            s.note(t0 + i * beat / 2, ch::drums, drum::shaker, (i % 2 ? 36 : 48) + (b - 6) * 8, 0.05);
        for (int q = 0; q < 4; ++q)
            s.note(t0 + q * beat, ch::drums, drum::ride, 44 + (b - 6) * 8, 0.2);
    }
}

void turn_to_the_finale(score& s)
{
    // Bars 8 and 9 (100 to 104 s): the strings swell, the timpani roll.
    s.sweep(start + 16.0, start + 20.0, ch::strings, cc::expression, 96, 124);
    for (int i = 0; i < 24; ++i)
        s.note(start + 17.0 + i * 0.125, ch::timpani, 45, 30 + i * 3, 0.12);
    s.cymbal_swell(start + 20.0, 100);
}

} // namespace

void compose_forest(score& s)
{
    piano(s);
    strings_and_pad(s);
    flute_and_cello(s);
    heartbeat(s);
    turn_to_the_finale(s);
}

} // namespace assetgen
