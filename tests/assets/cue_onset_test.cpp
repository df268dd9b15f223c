// The hits land on the pictures' cuts: the clock that places them runs the
// parts as the sequencer does (its figures at 60 frames a second are those
// measured in a capture), and in the generated track the loudest hits start
// within one frame of the first frame that shows their cut.
#include "decoded_music.h"
#include "music/picture_clock.h"
#include "music/score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace asset_test;

namespace {

TEST(picture_clock, shows_each_cut_when_a_capture_does)
{
    // Frames of a 60 fps capture: the pyramid, forest and finale two
    // frames after the part before passes its length, the fog's second
    // climb a frame after its part's tenth second, and the closing message
    // on the first frame the finale draws at 20000 ms, which it never shows.
    struct cut {
        double nominal;
        long frame;
    };
    const cut cuts[] = {{0.0, 0}, {5.0, 301}, {60.0, 3602}, {84.0, 5044}, {104.0, 6246}, {114.0, 6847}, {124.0, 7447}};
    const assetgen::picture_clock clock(60);
    for (const cut& c : cuts)
        EXPECT_NEAR(clock.seen(c.nominal), double(c.frame) / 60.0, 1e-9) << c.nominal;
    // At other rates too each part change adds at most two frames.
    for (unsigned fps : {30u, 144u}) {
        const assetgen::picture_clock other(fps);
        for (const cut& c : cuts) {
            EXPECT_GE(other.seen(c.nominal), c.nominal) << fps << " fps, " << c.nominal;
            EXPECT_LE(other.seen(c.nominal) - c.nominal, 7.0 / fps + 1e-9) << fps << " fps, " << c.nominal;
        }
    }
}

// Energy of the track's change from sample to sample (the attack of a
// hit) in 2 ms steps over 4 ms.
double attack_energy(const decoded& d, double t)
{
    const auto a = std::size_t(t * 44100), n = std::size_t(0.004 * 44100);
    double sum = 0.0;
    for (std::size_t i = a; i < a + n && i < d.left.size(); ++i) {
        const double m = double(d.left[i]) + double(d.right[i]), p = double(d.left[i - 1]) + double(d.right[i - 1]);
        sum += (m - p) * (m - p);
    }
    return sum;
}

// Where within 100 ms of t the attack jumps most over the 20 ms before it.
double onset_near(const decoded& d, double t)
{
    double best = -1.0, best_jump = 0.0;
    for (double u = t - 0.1; u < t + 0.1; u += 0.002) {
        double before = 0.0;
        for (int k = 1; k <= 10; ++k) before += attack_energy(d, u - 0.002 * k) / 10.0;
        const double jump = attack_energy(d, u) / std::max(before, 1e-12);
        if (jump > best_jump) {
            best_jump = jump;
            best = u;
        }
    }
    return best;
}

TEST(cues, the_loudest_hits_start_within_a_frame_of_their_first_picture)
{
    const decoded& d = music();
    ASSERT_TRUE(d.ok);
    const assetgen::picture_clock clock(assetgen::cue_frame_rate);
    // The pyramid, the finale and the closing message, each struck with a
    // crash that stands out of the music around it.
    for (double nominal : {60.0, 104.0, 124.0}) {
        const double cut = clock.seen(nominal), onset = onset_near(d, cut);
        std::printf("cut at %.4f s, hit at %.4f s\n", cut, onset);
        EXPECT_LE(std::fabs(onset - cut), 1.0 / 60.0) << "the cut at " << cut << " s";
    }
}

} // namespace
