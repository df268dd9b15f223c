// The music as a player hears it: decoded with libmpg123 (which trims the
// encoder's delay and padding from the LAME tag), 44.1 kHz stereo, the
// exact length of the score, tagged, mastered (true peaks at or below
// -1 dBFS, integrated loudness near -16 LUFS, the quiet forest growing from
// well below the loud finale into it), and ending in silence after its last chord.
#include "asset_files.h"
#include "music/loudness.h"
#include "music/score.h"

#include "decoded_music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace asset_test;

namespace {

double rms_dbfs(const decoded& d, double from, double to)
{
    const auto a = std::size_t(from * 44100), b = std::min(d.left.size(), std::size_t(to * 44100));
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i)
        sum += double(d.left[i]) * double(d.left[i]) + double(d.right[i]) * double(d.right[i]);
    return 10.0 * std::log10(std::max(sum / (2.0 * double(b - a)), 1e-20));
}

TEST(music, decodes_as_stereo_at_44100_with_its_exact_length_and_tags)
{
    const decoded& d = music();
    ASSERT_TRUE(d.ok) << "quiradel.mp3 does not decode to the end";
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.channels, 2);
    // The LAME tag lets the decoder drop delay and padding: not a sample more.
    EXPECT_EQ(d.left.size(), std::size_t(assetgen::music_length * 44100));
    EXPECT_EQ(d.title, "quiradel");
    EXPECT_EQ(d.artist, "vek");
}

TEST(music, is_mastered_without_clipping_near_minus_16_lufs)
{
    const decoded& d = music();
    ASSERT_TRUE(d.ok);
    const assetgen::levels l = assetgen::measure(d.left, d.right, 44100);
    EXPECT_LE(assetgen::true_peak_dbfs(d.left, d.right), -1.0);
    EXPECT_NEAR(l.integrated_lufs, -16.0, 1.0);
    EXPECT_LE(l.max_short_term_lufs, -10.0);
}

TEST(music, the_sections_breathe_the_forest_growing_from_far_below_into_the_finale)
{
    // Each part away from its edges, in seconds after the music starts;
    // the forest's first and last bars apart.
    struct section {
        const char* name;
        double from, to;
    };
    const section sections[] = {
        {"the tune", 40.0, 58.0},      {"the pyramid", 62.0, 82.0}, {"the forest's start", 86.0, 92.0},
        {"the forest's end", 98.0, 103.0}, {"the finale", 105.0, 123.0},
    };
    const decoded& d = music();
    ASSERT_TRUE(d.ok);
    const double whole = assetgen::measure(d.left, d.right, 44100).integrated_lufs;
    std::vector<double> level;
    for (const section& s : sections) {
        const auto a = std::size_t(s.from * 44100), b = std::size_t(s.to * 44100);
        const std::vector<float> l(d.left.begin() + long(a), d.left.begin() + long(b)), r(d.right.begin() + long(a), d.right.begin() + long(b));
        level.push_back(assetgen::measure(l, r, 44100).integrated_lufs);
        EXPECT_GT(level.back(), whole - 12.0) << s.name << " drops out";
    }
    EXPECT_LT(level[2], *std::min_element(level.begin(), level.begin() + 2)) << "the forest starts as the quietest part";
    EXPECT_GT(level[4] - level[2], 8.0) << "the forest's start against the finale";
    EXPECT_GT(level[3] - level[2], 4.0) << "the forest grows";
    EXPECT_LT(level[3], level[4]) << "the finale's drop above the forest's end";
    EXPECT_GT(level[4], whole) << "the finale is the loudest";
}

TEST(music, ends_with_a_held_chord_then_silence)
{
    const decoded& d = music();
    ASSERT_TRUE(d.ok);
    EXPECT_GT(rms_dbfs(d, 124.0, 126.0), -24.0);  // the closing chord
    EXPECT_LT(rms_dbfs(d, 129.5, 130.0), -55.0);  // and nothing after it
}

} // namespace
