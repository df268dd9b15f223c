// The pyramid, 60 to 84 s: desert heat in D with a flat second and a
// raised third (D Eb F# G A Bb C). A drone, a hand-drum pattern, a sitar
// ostinato, and an oboe singing over the orbiting camera; at the end the
// harmony turns towards F for the forest.
#include "music/score.h"

#include <vector>

namespace assetgen {

namespace {

constexpr double start = 60.0;
constexpr int bars = 12;

// The ostinato's scale steps, sixteenths, over two bars.
const int ostinato[16] = {62, 63, 66, 67, 69, 67, 66, 63, 62, 63, 66, 69, 70, 69, 66, 63};

// Harmony by bar: D, D, D, D, Eb, D, Eb, D, Gm, Gm, C7, C7 (roots and fifths).
const int roots[bars] = {38, 38, 38, 38, 39, 38, 39, 38, 43, 43, 36, 36};

void percussion(score& s)
{
    // Doum (low conga and kick), tek (high conga), ka (muted): a baladi
    // feel in sixteenths.
    const char* pattern = "D..T..D.T.D.T...";
    for (int b = 0; b < bars; ++b) {
        const double t0 = start + at_bar(b);
        for (int i = 0; i < 16; ++i) {
            const double t = t0 + i * beat / 4;
            switch (pattern[i]) {
            case 'D':
                s.note(t, ch::drums, drum::conga_low, 110, 0.1);
                s.note(t, ch::drums, drum::kick, 84, 0.1);
                break;
            case 'T':
                s.note(t, ch::drums, drum::conga_high_mute, 96, 0.1);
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
    s.note(start, ch::drums, drum::crash, 110, 1.0);
    s.note(start, ch::timpani, 38, 110, 2.0);
}

void drone_and_pad(score& s)
{
    s.program(start, ch::drone, 48);  // strings, low
    s.program(start, ch::pad, 91);    // choir pad
    s.program(start, ch::pluck, 104); // sitar
    s.program(start, ch::melody, 68); // oboe
    s.program(start, ch::bass, 33);   // fingered bass
    s.control(start, ch::drone, cc::expression, 90);
    s.chord(start, ch::drone, {38, 45, 50}, 90, at_bar(bars) - 0.5);
    s.control(start, ch::pad, cc::expression, 100);
    for (int b = 0; b < bars; b += 2) {
        const int r = roots[b];
        s.chord(start + at_bar(b), ch::pad, {r + 24, r + 31, r + 36}, 70, 2 * bar - 0.02);
    }
    for (int b = 0; b < bars; ++b)
        for (int q = 0; q < 4; ++q)
            if (q == 0 || q == 2 || (q == 3 && b % 2 == 1))
                s.note(start + at_bar(b) + q * beat, ch::bass, roots[b] + (q == 3 ? 7 : 0), 100, beat * 0.9);
}

void sitar(score& s)
{
    s.control(start, ch::pluck, cc::expression, 100);
    for (int b = 0; b < bars; ++b) {
        // The figure follows the harmony's root.
        const int shift = roots[b] - 38;
        for (int i = 0; i < 8; ++i)
            s.note(start + at_bar(b) + i * beat / 2, ch::pluck, ostinato[(b % 2) * 8 + i] + shift, i % 4 == 0 ? 96 : 76, beat / 2);
    }
}

void oboe(score& s)
{
    struct tone {
        double beat;
        int key;
        double beats;
        int velocity;
    };
    // Enters at bar 4 (68 s): a rising call, a turn around the flat
    // second, a long fall to the tonic; then an answer a fourth higher.
    const tone line[] = {
        {0, 69, 1.5, 92}, {1.5, 70, 0.5, 84}, {2, 69, 1, 88}, {3, 67, 1, 84},
        {4, 66, 1, 86}, {5, 67, 1, 84}, {6, 69, 2, 92},
        {8, 74, 1.5, 98}, {9.5, 72, 0.5, 88}, {10, 70, 1, 90}, {11, 69, 1, 88},
        {12, 67, 1, 84}, {13, 66, 1, 84}, {14, 63, 1, 86}, {15, 62, 1, 90},
        {16, 74, 1, 96}, {17, 75, 1, 96}, {18, 74, 1, 94}, {19, 72, 1, 90},
        {20, 70, 2, 92}, {22, 67, 2, 88},
        {24, 67, 1, 90}, {25, 70, 1, 92}, {26, 74, 2, 98},
        {28, 72, 1, 92}, {29, 70, 1, 90}, {30, 67, 2, 86},
    };
    s.control(start, ch::melody, cc::expression, 112);
    for (const tone& n : line)
        s.note(start + at_bar(4) + n.beat * beat, ch::melody, n.key, n.velocity, n.beats * beat - 0.04);
    s.cymbal_swell(start + at_bar(bars), 84);  // into the forest
}

} // namespace

void compose_pyramid(score& s)
{
    percussion(s);
    drone_and_pad(s);
    sitar(s);
    oboe(s);
}

} // namespace assetgen
