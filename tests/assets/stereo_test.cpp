// The generated track on one speaker: in every section the channels agree
// (correlation at least +0.3), summing them to mono loses at most 1.5 dB
// in the whole and in each band, the bass is mono, and no second of it
// sits off zero. Prints the figures.
#include "decoded_music.h"
#include "music/stereo_field.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace asset_test;

namespace {

struct section {
    const char* name;
    double from, to;
};
const section sections[] = {
    {"the opening", 0.0, 60.0}, {"the pyramid", 60.0, 84.0}, {"the forest", 84.0, 104.0},
    {"the finale", 104.0, 124.0}, {"the last chord", 124.0, 128.0},
};

TEST(stereo, every_section_holds_up_summed_to_mono_with_its_bass_in_the_middle)
{
    const decoded& d = music();
    ASSERT_TRUE(d.ok);
    for (const section& s : sections) {
        const assetgen::stereo_field f = assetgen::measure_field(d.left, d.right, 44100, std::size_t(s.from * 44100),
                                                                 std::size_t(s.to * 44100));
        std::printf("%-15s correlation %+.2f, mono loss %.2f dB; by band", s.name, f.correlation, f.mono_loss_db);
        for (int k = 0; k < assetgen::band_count; ++k)
            std::printf(" %+.2f/%.2f dB", f.band_correlation[k], f.band_mono_loss_db[k]);
        std::printf("\n");
        EXPECT_GE(f.correlation, 0.3) << s.name;
        EXPECT_LE(f.mono_loss_db, 1.5) << s.name;
        for (int k = 0; k < assetgen::band_count; ++k)
            EXPECT_LE(f.band_mono_loss_db[k], 1.5) << s.name << ", band from " << assetgen::band_edges_hz[k] << " Hz";
        EXPECT_GE(f.band_correlation[0], 0.98) << s.name << ": the bass is not mono";
    }
}

TEST(stereo, no_second_sits_off_zero)
{
    const decoded& d = music();
    ASSERT_TRUE(d.ok);
    const double dc = assetgen::worst_second_dc(d.left, d.right, 44100);
    std::printf("worst second's mean %.5f\n", dc);
    EXPECT_LE(dc, 0.001);
}

} // namespace
