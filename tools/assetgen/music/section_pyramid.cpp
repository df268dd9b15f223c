// The pyramid, 60 to 84 s: desert heat in D with a flat second and a
// raised third (D Eb F# G A Bb C). A drone, a hand-drum pattern, a sitar
// ostinato, and an oboe singing over the orbiting camera; at the end the
// harmony turns towards F for the forest. The sitar stays in the drone's
// mode whatever the bass does: on each beat it plays a note that is no
// semitone away from the drone, the bass, the pad or the oboe.
#include "music/line.h"
#include "music/score.h"

#include <algorithm>
#include <vector>

namespace assetgen {

namespace {

constexpr double start = 60.0;
constexpr int bars = 12;

// Bass roots by bar: D, then the flat second once, back to D, Gm, C7.
const int roots[bars] = {38, 38, 38, 38, 39, 38, 38, 38, 43, 43, 36, 36};

// The sitar's figures, eighths over a bar, every one in the mode; the
// notes on the beats (even places) fit the bar's bass, pad and oboe.
namespace figure {
const int d_a[8] = {62, 63, 66, 67, 69, 67, 66, 63};
const int d_b[8] = {62, 63, 69, 67, 72, 70, 69, 63};
const int eb[8] = {67, 66, 72, 70, 67, 63, 72, 70};
const int g_a[8] = {67, 70, 69, 66, 74, 72, 69, 70};
const int g_b[8] = {74, 72, 67, 69, 67, 66, 62, 63};
const int c_a[8] = {72, 70, 67, 69, 72, 74, 69, 70};
const int c_b[8] = {74, 72, 67, 69, 67, 70, 72, 74};
} // namespace figure

const int* const figures[bars] = {figure::d_a, figure::d_b, figure::d_a, figure::d_b, figure::eb,  figure::d_b,
                                  figure::d_b, figure::d_a, figure::g_a, figure::g_b, figure::c_a, figure::c_b};

// The mode's keys, for the turns the sitar plays between beats.
const int mode[] = {62, 63, 66, 67, 69, 70, 72, 74, 75, 78, 79};

int mode_step(int key, int steps)
{
    std::size_t i = 0;
    while (i + 1 < sizeof mode / sizeof mode[0] && mode[i] < key) ++i;
    const int j = std::max(0, std::min(int(sizeof mode / sizeof mode[0]) - 1, int(i) + steps));
    return mode[j];
}

void percussion(score& s)
{
    // Doum (low conga and kick), tek (high conga), ka (muted): a baladi
    // feel in sixteenths, answered every other bar, and a run of teks
    // closing each four bars.
    const char* plain = "D..T..D.T.D.T...";
    const char* answer = "D..T.TD.T.D.T.T.";
    const char* run = "D..T..D.T.TTTTTT";
    for (int b = 0; b < bars; ++b) {
        const double t0 = start + at_bar(b);
        const char* pattern = b % 4 == 3 ? run : (b % 2 ? answer : plain);
        for (int i = 0; i < 16; ++i) {
            const double t = t0 + i * beat / 4;
            switch (pattern[i]) {
            case 'D':
                if (b == 0 && i == 0)
                    s.cue(t, ch::drums, drum::conga_low, 110, 0.1);
                else
                    s.note(t, ch::drums, drum::conga_low, 110, 0.1);
                s.note(t, ch::drums, drum::kick, 84, 0.1);
                break;
            case 'T':
                s.note(t, ch::drums, drum::conga_high_mute, i >= 10 && pattern == run ? 70 + (i - 10) * 8 : 96, 0.1);
                break;
            default:
                if (b >= 2 && i % 2 == 1)
                    s.note(t, ch::drums, drum::conga_high, 46, 0.1);
                break;
            }
            if (b >= 4 && i % 2 == 0)
                s.note(t + beat / 4, ch::drums, drum::tambourine, i % 4 == 0 ? 62 : 44, 0.05);
        }
        if (b % 2 == 0)
            s.note(t0, ch::drums, drum::triangle, 70, 1.0);
    }
    s.cue(start, ch::drums, drum::crash, 110, 1.0);
    s.cue(start, ch::timpani, 38, 110, 2.0);
}

void drone_and_pad(score& s)
{
    s.program(start, ch::drone, 48);   // strings, low
    s.program(start, ch::pad, 91);     // choir pad
    s.program(start, ch::pluck, 104);  // sitar
    s.program(start, ch::melody, 68);  // oboe
    s.program(start, ch::bass, 33);    // fingered bass
    s.control(start, ch::drone, cc::expression, 90);
    s.chord(start, ch::drone, {38, 45, 50}, 90, at_bar(bars) - 0.5);
    // The pad holds each harmony as long as the bass stays on its root; on
    // the flat second it leaves out the fifth, which would rub the drone.
    s.control(start, ch::pad, cc::expression, 96);
    for (int b = 0; b < bars;) {
        int e = b + 1;
        while (e < bars && roots[e] == roots[b]) ++e;
        const int r = roots[b];
        const std::vector<int> keys = r == 39 ? std::vector<int>{r + 24, r + 28, r + 36} : std::vector<int>{r + 24, r + 31, r + 36};
        s.chord(start + at_bar(b), ch::pad, keys, 70, at_bar(e - b) - 0.02);
        b = e;
    }
    // Bass on one and three, the fifth on four every other bar; every
    // fourth bar syncopated.
    for (int b = 0; b < bars; ++b) {
        const double t0 = start + at_bar(b);
        const int r = roots[b];
        s.note(t0, ch::bass, r, 100, beat * 0.9);
        if (b % 4 == 3) {
            s.note(t0 + 1.5 * beat, ch::bass, r, 84, beat * 0.45);
            s.note(t0 + 2 * beat, ch::bass, r, 96, beat * 0.9);
            s.note(t0 + 3 * beat, ch::bass, r + 7, 96, beat * 0.45);
            s.note(t0 + 3.5 * beat, ch::bass, r + 12, 84, beat * 0.45);
            continue;
        }
        s.note(t0 + 2 * beat, ch::bass, r, 100, beat * 0.9);
        if (b % 2 == 1)
            s.note(t0 + 3 * beat, ch::bass, r + 7, 100, beat * 0.9);
    }
}

void sitar(score& s)
{
    s.control(start, ch::pluck, cc::expression, 100);
    for (int b = 0; b < bars; ++b) {
        const int* f = figures[b];
        const double t0 = start + at_bar(b);
        const bool turn = b % 4 == 3;  // a turn on the last beat of each four bars
        for (int i = 0; i < 8; ++i) {
            const int velocity = i % 4 == 0 ? 96 : (i % 2 ? 70 : 80);
            if (turn && i >= 6) continue;
            s.note(t0 + i * beat / 2, ch::pluck, f[i], velocity, beat / 2);
        }
        if (turn) {
            const int k = f[6];
            const int keys[4] = {k, mode_step(k, 1), k, mode_step(k, -1)};
            for (int j = 0; j < 4; ++j)
                s.note(t0 + 3 * beat + j * beat / 4, ch::pluck, keys[j], j == 0 ? 84 : 66, beat / 4);
        }
    }
}

void oboe(score& s)
{
    // Enters at bar 4 (68 s): a rising call, a turn around the flat
    // second, a long fall to the tonic; then an answer a fourth higher,
    // and the call again, climbing, as the harmony turns.
    const std::vector<tone> line = {
        {0, 69, 1.5}, {1.5, 70, 0.5}, {2, 69, 1}, {3, 67, 1},
        {4, 66, 1}, {5, 67, 1}, {6, 69, 2},
        {8, 74, 1.5}, {9.5, 72, 0.5}, {10, 70, 1}, {11, 69, 1},
        {12, 67, 1}, {13, 66, 1}, {14, 63, 1}, {15, 62, 1},
        {16, 74, 1}, {17, 75, 1}, {18, 74, 1}, {19, 72, 1},
        {20, 70, 2}, {22, 67, 2},
        {24, 67, 1}, {25, 70, 1}, {26, 74, 2},
        {28, 72, 1}, {29, 70, 1}, {30, 67, 2},
    };
    s.control(start, ch::melody, cc::expression, 108);
    play_line(s, start + at_bar(4), line, 8.0, {{ch::melody, 0, 96}}, 0.04);
    s.cymbal_swell(start + at_bar(bars), 84);  // into the forest
}

// The camera flies in through the pyramid's wall 18.27 s into the part
// and out again 1.1 s later: a rush of air swells and dies with it, the
// toms fall through the dark inside, and the timpani meets the way out.
void fly_through(score& s)
{
    const double in = start + 18.27, out = start + 19.37;
    s.program(in - 0.6, ch::fx, 122);  // seashore: a wash of noise
    s.control(in - 0.6, ch::fx, cc::expression, 0);
    s.note(in - 0.5, ch::fx, 60, 120, out - in + 1.0);
    s.sweep(in - 0.5, in + 0.2, ch::fx, cc::expression, 0, 127);
    s.sweep(in + 0.2, out + 0.4, ch::fx, cc::expression, 127, 0);
    const int toms[6] = {drum::high_tom, drum::high_tom, drum::mid_tom, drum::mid_tom, drum::low_tom, drum::floor_tom};
    for (int i = 0; i < 6; ++i)
        s.note(in + i * (out - in) / 6.0, ch::drums, toms[i], 70 + i * 8, 0.1);
    s.note(out, ch::timpani, 38, 104, 1.5);
    // The fx channel's own instrument again, for the swell into the forest.
    s.program(out + 0.5, ch::fx, 119);
    s.control(out + 0.5, ch::fx, cc::expression, 127);
}

} // namespace

void compose_pyramid(score& s)
{
    percussion(s);
    fly_through(s);
    drone_and_pad(s);
    sitar(s);
    oboe(s);
}

} // namespace assetgen
