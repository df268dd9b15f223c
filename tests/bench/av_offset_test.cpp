// The A/V figures from a recording of what the sink played: a stand-in
// music (noise, so every stretch is found in one place only), recorded after
// a silence and with a gap, its fragments dated on a clock that runs late by
// a known offset with jitter, and markers seen at known moments. The
// observed figure must come out as the moments make it, within the error the
// method gives, and that error must cover the jitter.
#include "bench/av_offset.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr long rate = recording_rate;

std::vector<std::int16_t> noise_music(double seconds)
{
    std::mt19937 random(7);
    std::vector<std::int16_t> music(static_cast<std::size_t>(seconds * rate) * 2);
    for (auto& s : music)
        s = static_cast<std::int16_t>(static_cast<int>(random() % 60000) - 30000);
    return music;
}

struct recorded {
    monitor_recording recording;
    long music_at = 0;   // the recording frame of the music's first frame
};

// silence_s of silence, then the music with gap_s of silence inserted at
// gap_at_s; fragments of 10 ms, each dated `clock_ns(frames)` plus jitter.
void record(const std::vector<std::int16_t>& music, double silence_s, double gap_at_s, double gap_s,
            std::int64_t start_ns, std::int64_t jitter_ns, recorded* out)
{
    auto& samples = out->recording.samples;
    samples.assign(static_cast<std::size_t>(silence_s * rate) * 2, 0);
    out->music_at = static_cast<long>(samples.size() / 2);
    const std::size_t gap_at = static_cast<std::size_t>(gap_at_s * rate) * 2;
    samples.insert(samples.end(), music.begin(), music.begin() + static_cast<long>(gap_at));
    samples.insert(samples.end(), static_cast<std::size_t>(gap_s * rate) * 2, 0);
    samples.insert(samples.end(), music.begin() + static_cast<long>(gap_at), music.end());
    std::mt19937 random(3);
    const long frames = static_cast<long>(samples.size() / 2);
    for (long f = rate / 100; f <= frames; f += rate / 100) {
        const std::int64_t jitter = static_cast<std::int64_t>(random() % (2 * jitter_ns + 1)) - jitter_ns;
        const std::int64_t played = start_ns + f * 1'000'000'000 / rate + jitter;
        out->recording.dates.push_back({f, played, played + 20'000'000});
    }
}

TEST(av_offset, observed_lag_is_the_screen_time_less_the_time_the_sink_played_the_part_start)
{
    // Four parts within 110 s: a long stand-in music would be slow to
    // search, so the parts' starts are checked on a music as long as needed.
    const std::vector<std::int16_t> music = noise_music(106);
    recorded r;
    const std::int64_t start_ns = 5'000'000'000;   // the recording's frame 0 played then
    const std::int64_t jitter_ns = 2'000'000;
    const double gap_at_s = 70, gap_s = 0.25;   // an underrun in part 3
    record(music, 0.5, gap_at_s, gap_s, start_ns, jitter_ns, &r);
    av_moments moments;
    const double shown_after_ms[4] = {12, -30, 5, 40};
    for (int k = 0; k < 4; ++k) {
        // The part's start was played after the silence, and after the gap
        // for the parts past it.
        const double played_s = 0.5 + part_start_ms[k] / 1000 + (part_start_ms[k] / 1000 > gap_at_s ? gap_s : 0);
        moments.shown_ns[k] = static_cast<double>(start_ns) + played_s * 1e9 + shown_after_ms[k] * 1e6;
        moments.shown_error_ms[k] = 0.5;
    }
    moments.shown_ns[1] = 0;   // part 3's marker never seen
    // The demo asked for the music 43 ms before the sink played its first frame.
    moments.music_started_ns = static_cast<double>(start_ns) + 0.5e9 - 43e6;
    const av_offsets out = measure_offsets(music, r.recording, moments);
    ASSERT_TRUE(out.measured) << out.error;
    EXPECT_NEAR(out.music_lost_ms, gap_s * 1000, 1);
    for (int k : {0, 2, 3}) {
        ASSERT_TRUE(out.observed[k]) << "part " << k;
        EXPECT_NEAR(out.shown_after_heard_ms[k], shown_after_ms[k], out.observed_error_ms[k]) << "part " << k;
        // The dating's spread is within the jitter, and the marker's own is added.
        EXPECT_GE(out.observed_error_ms[k], 0.5) << "part " << k;
        EXPECT_LE(out.observed_error_ms[k], 0.5 + jitter_ns / 1e6 + 0.1) << "part " << k;
    }
    EXPECT_FALSE(out.observed[1]);
    for (int k = 0; k < 4; ++k) {
        // The sound path at each part's start: the same 43 ms, and the gap on top past it.
        ASSERT_TRUE(out.part_latency_observed[k]) << "part " << k;
        EXPECT_NEAR(out.part_latency_ms[k], 43 + (part_start_ms[k] / 1000 > gap_at_s ? gap_s * 1000 : 0),
                    jitter_ns / 1e6) << "part " << k;
    }
    ASSERT_TRUE(out.latency_observed);
    EXPECT_NEAR(out.observed_latency_ms, 43, out.observed_latency_error_ms);
    EXPECT_LE(out.observed_latency_error_ms, jitter_ns / 1e6 + 0.1);
}

} // namespace
