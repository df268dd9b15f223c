// The music chain on small signals: the loudness and true-peak meters
// against sines of known level, the mastering's ceiling and target, and
// the renderer's timing and repeatability.
#include "music/loudness.h"
#include "music/master.h"
#include "music/render.h"
#include "music/score.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace assetgen;

namespace {

stereo sine(double amplitude, double hz, double seconds)
{
    stereo s;
    const auto n = std::size_t(seconds * sample_rate);
    for (std::size_t i = 0; i < n; ++i) {
        const float x = float(amplitude * std::sin(2.0 * 3.14159265358979 * hz * double(i) / sample_rate));
        s.left.push_back(x);
        s.right.push_back(x);
    }
    return s;
}

TEST(loudness, a_sine_of_1_khz_in_both_channels_reads_its_level)
{
    // A 997 Hz sine at full scale in both channels is 0 LUFS; at -20 dBFS, -20.
    const stereo s = sine(0.1, 997.0, 5.0);
    const levels l = measure(s.left, s.right, sample_rate);
    EXPECT_NEAR(l.integrated_lufs, -20.0, 0.1);
    EXPECT_NEAR(l.peak_dbfs, -20.0, 0.01);
    EXPECT_NEAR(l.max_short_term_lufs, -20.0, 0.1);
}

TEST(loudness, the_true_peak_reads_the_crest_between_samples)
{
    // A sine at a quarter of the sample rate, sampled 45 degrees off its
    // crests, never shows its amplitude in a sample (only 0.707 of it); a
    // slow one does.
    struct wave {
        double hz, phase, sample_peak_db;
    };
    const wave waves[] = {{sample_rate / 4.0, 3.14159265358979 / 4, -9.03}, {997.0, 0.0, -6.02}};
    for (const wave& w : waves) {
        stereo s;
        for (int i = 0; i < sample_rate; ++i) {
            s.left.push_back(float(0.5 * std::sin(2.0 * 3.14159265358979 * w.hz * i / sample_rate + w.phase)));
            s.right.push_back(0.0f);
        }
        EXPECT_NEAR(measure(s.left, s.right, sample_rate).peak_dbfs, w.sample_peak_db, 0.02) << w.hz;
        EXPECT_NEAR(true_peak_dbfs(s.left, s.right), -6.02, 0.1) << w.hz;
    }
}

TEST(loudness, silence_below_the_gate_does_not_pull_the_loudness_down)
{
    stereo s = sine(0.1, 997.0, 5.0);
    s.left.resize(s.left.size() * 3, 0.0f);
    s.right.resize(s.right.size() * 3, 0.0f);
    EXPECT_NEAR(measure(s.left, s.right, sample_rate).integrated_lufs, -20.0, 0.2);
}

TEST(mastering, brings_loud_and_quiet_signals_to_the_target_under_the_ceiling)
{
    // A tone with sharp peaks, loud (brought down) and quiet (brought up,
    // its peaks far over the ceiling until the limiter holds them).
    struct signal {
        double amplitude, peak;
        std::size_t every;
    };
    const signal signals[] = {{0.9, 1.0, 9000}, {0.03, 0.9, 22050}};
    for (const signal& g : signals) {
        stereo s = sine(g.amplitude, 220.0, 8.0);
        for (std::size_t i = 0; i < s.left.size(); i += g.every) {
            s.left[i] = float(g.peak);
            s.right[i] = -float(g.peak);
        }
        master(s, master_settings{});
        const levels l = measure(s.left, s.right, sample_rate);
        EXPECT_NEAR(l.integrated_lufs, -16.0, 0.5) << g.amplitude;
        EXPECT_LE(l.peak_dbfs, -1.6 + 1e-3) << g.amplitude;
    }
}

TEST(render, a_note_starts_at_its_time_and_renders_alike_twice)
{
    score s;
    s.program(0.0, 0, 0);
    s.note(0.25, 0, 69, 100, 0.2);
    stereo a, b;
    ASSERT_TRUE(render(s, 0.6, default_soundfont, a));
    ASSERT_TRUE(render(s, 0.6, default_soundfont, b));
    ASSERT_EQ(a.left.size(), std::size_t(0.6 * sample_rate));
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    // Silent before the note; sound within the synthesiser's 64-sample block after it.
    const std::size_t due = std::size_t(0.25 * sample_rate);
    std::size_t first = 0;
    while (first < a.left.size() && std::fabs(a.left[first]) < 1e-6f)
        ++first;
    EXPECT_GE(first, due);
    EXPECT_LT(first, due + 64);
}

TEST(render, a_missing_soundfont_is_reported)
{
    stereo out;
    EXPECT_FALSE(render(score{}, 0.1, "/nonexistent/soundfont.sf2", out));
}

} // namespace
