// The finale, 104 to 124 s, and the ending. The fog climbs from black to
// white over ten seconds, twice: so the music runs two five-bar waves in D
// minor, each struck at its start and climbing to its top (hats thicker,
// strings and choir louder, a snare roll, a swell), then falling back to
// be struck again. The second wave answers the first over chords of its
// own: its tune climbs higher, square and flute double it an octave down, and horns bring a
// counter-melody of their own. At 124 s the closing message: a D major
// chord, held, and let ring out.
#include "music/line.h"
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

// The first wave: Dm, Bb, F, C, A. The second goes its own way round to
// the same dominant: Bbadd9, Gm7, Ebmaj7 (the flat second of the
// pyramid's mode), Em7b5, A7b9.
const harmony first_chords[5] = {
    {{50, 57, 62, 65, 69}, 38}, {{46, 53, 58, 62, 65}, 34}, {{53, 57, 60, 65, 69}, 41},
    {{48, 55, 60, 64, 67}, 36}, {{45, 52, 57, 61, 64}, 33},
};
const harmony second_chords[5] = {
    {{46, 50, 53, 58, 60}, 34}, {{43, 50, 53, 58, 62}, 31}, {{51, 55, 58, 62, 67}, 39},
    {{52, 55, 58, 62, 64}, 40}, {{45, 49, 52, 55, 58}, 33},
};

void setup(score& s)
{
    s.program(start, ch::bass, 39);          // synth bass 2
    s.program(start, ch::strings, 48);       // strings
    s.program(start, ch::choir, 52);         // choir
    s.program(start, ch::lead, 81);          // saw lead
    s.program(start, ch::lead_layer, 48);    // strings, with the saw
    s.program(start, ch::arp, 5);            // electric piano
    s.program(start, ch::pad, 89);
    s.program(start, ch::bells, 8);
    s.program(start, ch::melody, 80);        // square lead
    s.program(start, ch::melody_layer, 73);  // flute, with the square
    s.program(start, ch::counter, 60);       // horns
    s.control(start, ch::melody, cc::expression, 90);
    s.control(start, ch::melody_layer, cc::expression, 100);
    s.control(start, ch::counter, cc::expression, 104);
    s.control(start, ch::lead, cc::expression, 100);
    s.control(start, ch::lead_layer, cc::expression, 104);
    s.control(start, ch::arp, cc::expression, 96);
    s.control(start, ch::arp, cc::sustain, 0);
    s.control(start, ch::pad, cc::expression, 100);
}

void one_wave(score& s, double t0, int n)
{
    // The climb: strings and choir from soft to full over the wave.
    s.sweep(t0, t0 + wave - 0.1, ch::strings, cc::expression, 60, 124);
    s.sweep(t0, t0 + wave - 0.1, ch::choir, cc::expression, 40, 120);
    s.cue(t0, ch::drums, drum::crash, 118, 1.0);
    s.cue(t0, ch::timpani, 38, 116, 1.5);
    // The electric piano's order through the chord, new each bar and
    // different in the second wave.
    const int picks[4][8] = {
        {0, 1, 2, 3, 4, 3, 2, 1},
        {0, 2, 4, 2, 1, 3, 4, 3},
        {4, 3, 2, 1, 0, 1, 2, 3},
        {0, 2, 1, 3, 2, 4, 3, 4},
    };
    for (int b = 0; b < 5; ++b) {
        const double tb = t0 + at_bar(b);
        const harmony& h = (n == 0 ? first_chords : second_chords)[b];
        std::vector<int> high;
        for (int k : h.keys) high.push_back(k + 12);
        s.chord(tb, ch::strings, high, 80, bar - 0.02);
        s.chord(tb, ch::choir, h.keys, 76, bar - 0.02);
        s.chord(tb, ch::pad, h.keys, 64, bar - 0.02);
        // Bass: pumping eighths, octave on the off-beats; the last bar runs
        // up its chord into the next strike.
        for (int i = 0; i < 8; ++i) {
            if (b == 4 && i >= 6) continue;
            const int up = n == 1 && b % 2 == 1 && i == 5 ? 7 : 12;  // the second wave leaps a fifth once a bar
            if (b == 0 && i == 0) continue;  // struck with the wave, below
            s.note(tb + i * beat / 2, ch::bass, h.root + (i % 2 ? up : 0), i % 2 ? 90 : 112, beat / 2 - 0.03);
        }
        if (b == 0)
            s.cue(tb, ch::bass, h.root, 116, beat / 2 - 0.03);
        if (b == 4) {
            const int run[4] = {0, 4, 7, 10};
            for (int i = 0; i < 4; ++i)
                s.note(tb + 3 * beat + i * beat / 4, ch::bass, h.root + 12 + run[i], 96 + i * 4, beat / 4 - 0.02);
        }
        // Electric piano in sixteenths through the chord.
        const int* pick = picks[(b + 2 * n) % 4];
        for (int i = 0; i < 16; ++i)
            s.note(tb + i * beat / 4, ch::arp, h.keys[std::size_t(pick[i % 8])] + 24, i % 4 == 0 ? 84 : 62, beat / 4 - 0.02);
        // Drums: four on the floor; hats in eighths, then sixteenths from
        // the third bar; a snare roll in the last one. The second wave adds
        // a ride and pushes the kick into the bar.
        for (int q = 0; q < 4; ++q)
            s.note(tb + q * beat, ch::drums, drum::kick, 120, 0.1);
        if (n == 1 && b % 2 == 1)
            s.note(tb + 3.5 * beat, ch::drums, drum::kick, 96, 0.1);
        s.note(tb + beat, ch::drums, drum::snare, 110, 0.1);
        s.note(tb + 3 * beat, ch::drums, drum::snare, 110, 0.1);
        s.note(tb + beat, ch::drums, drum::clap, 80, 0.1);
        s.note(tb + 3 * beat, ch::drums, drum::clap, 84, 0.1);
        if (n == 1)
            for (int q = 0; q < 4; ++q)
                s.note(tb + q * beat + beat / 2, ch::drums, drum::ride, 72, 0.2);
        const int hats = b < 2 ? 8 : 16;
        for (int i = 0; i < hats; ++i) {
            const double th = tb + i * bar / hats;
            const bool open = hats == 8 ? i % 2 == 1 : i % 4 == 2;
            s.note(th, ch::drums, open ? drum::open_hat : drum::closed_hat, open ? 76 : 58 + (i % 2 ? 0 : 10), 0.05);
        }
        if (b == 4)
            for (int i = 0; i < 16; ++i)
                if (i % 8 != 4)  // the backbeat is already there
                    s.note(tb + i * beat / 4, ch::drums, drum::snare, 56 + i * 4, 0.05);
    }
    s.cymbal_swell(t0 + wave, 100 + n * 12);
}

// The tune: a call that climbs through D minor, and in the second wave an
// answer over its own chords that climbs on past it.
const std::vector<tone> call = {
    {0, 74, 1}, {1, 77, 1}, {2, 81, 1}, {3, 86, 1},
    {4, 84, 1.5}, {5.5, 82, 0.5}, {6, 81, 1}, {7, 77, 1},
    {8, 81, 1}, {9, 84, 1}, {10, 89, 1}, {11, 88, 1},
    {12, 88, 2}, {14, 86, 1}, {15, 84, 1},
    {16, 85, 2}, {18, 88, 1}, {19, 81, 1},
};
const std::vector<tone> answer = {
    {0, 74, 1}, {1, 77, 1}, {2, 82, 1}, {3, 84, 1},
    {4, 86, 1.5}, {5.5, 84, 0.5}, {6, 82, 1}, {7, 79, 1},
    {8, 79, 1}, {9, 82, 1}, {10, 87, 1}, {11, 91, 1},
    {12, 91, 2}, {14, 88, 1}, {15, 86, 1},
    {16, 85, 1}, {17, 88, 1}, {18, 93, 2},
};
// The horns against it, in half notes, falling as it climbs, to the
// seventh that resolves in the closing chord.
const std::vector<tone> horns = {
    {0, 65, 2}, {2, 70, 2}, {4, 67, 2}, {6, 65, 2}, {8, 63, 2},
    {10, 62, 2}, {12, 64, 2}, {14, 67, 2}, {16, 70, 2}, {18, 67, 2},
};

void ending(score& s)
{
    // The closing chord: D major over every section's colours.
    const std::vector<int> d_major = {38, 50, 57, 62, 66, 69, 74};
    s.cue(end, ch::drums, drum::crash, 124, 3.0);
    s.cue(end, ch::drums, drum::kick, 124, 0.2);
    s.cue(end, ch::timpani, 38, 124, 3.0);
    s.control(end - 0.01, ch::strings, cc::expression, 120);
    s.control(end - 0.01, ch::choir, cc::expression, 110);
    s.cue_chord(end, ch::strings, {62, 66, 69, 74}, 100, 3.2);
    s.cue_chord(end, ch::choir, {50, 57, 62, 66}, 96, 3.2);
    s.cue_chord(end, ch::pad, d_major, 84, 3.6);
    s.cue_chord(end, ch::bells, {74, 78, 81, 86}, 90, 4.0);
    s.cue(end, ch::counter, 66, 96, 3.0);  // the horns' seventh falls to the third
    s.cue(end, ch::bass, 26, 84, 3.0);  // soft: the low D is felt, not heard
    s.cue(end, ch::drone, 38, 100, 3.2);
    // Everything dies away over the last seconds.
    s.sweep(end + 0.5, end + 3.5, ch::strings, cc::expression, 120, 0);
    s.sweep(end + 0.5, end + 3.5, ch::choir, cc::expression, 110, 0);
    s.sweep(end + 0.5, end + 3.5, ch::counter, cc::expression, 104, 0);
    s.sweep(end + 1.0, end + 4.0, ch::pad, cc::expression, 100, 0);
    s.sweep(end + 1.0, end + 4.0, ch::drone, cc::expression, 90, 0);
}

} // namespace

void compose_finale(score& s)
{
    setup(s);
    for (int n = 0; n < 2; ++n)
        one_wave(s, start + n * wave, n);
    // The saw always with the strings; in the second wave square and flute
    // an octave down, and the horns.
    play_line(s, start, call, 8.0, {{ch::lead, 0, 100}, {ch::lead_layer, 0, 92}});
    play_line(s, start + wave, answer, 8.0,
              {{ch::lead, 0, 104}, {ch::lead_layer, 0, 96}, {ch::melody, -12, 84}, {ch::melody_layer, -12, 88}});
    play_line(s, start + wave, horns, 8.0, {{ch::counter, 0, 92}});
    ending(s);
}

} // namespace assetgen
