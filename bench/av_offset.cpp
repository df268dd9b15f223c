// The music reaches the null sink unchanged (one stream at its own rate,
// full volume), so its samples are found in the recording exactly: where its
// first sound is, and where the stretch that begins at each part's start
// is, searched for within a second of where it would be with no loss. A gap
// (an underrun) inside a stretch hides it; the next one is looked for then.
#include "bench/av_offset.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr long search_frames = recording_rate;   // a second either way
constexpr long match_frames = 1024;
// A stretch broken by a gap is not found; the next one is tried, this far on.
constexpr long retry_frames = recording_rate / 2;

long first_sounding_frame(const std::vector<std::int16_t>& pcm, long from)
{
    for (std::size_t i = static_cast<std::size_t>(from) * 2; i < pcm.size(); ++i)
        if (pcm[i] != 0)
            return static_cast<long>(i / 2);
    return -1;
}

bool same_frames(const std::vector<std::int16_t>& a, long at_a, const std::vector<std::int16_t>& b,
                 long at_b, long frames)
{
    if (at_a < 0 || at_b < 0 || static_cast<std::size_t>((at_a + frames) * 2) > a.size() ||
        static_cast<std::size_t>((at_b + frames) * 2) > b.size())
        return false;
    return std::memcmp(a.data() + at_a * 2, b.data() + at_b * 2,
                       static_cast<std::size_t>(frames) * 2 * sizeof(std::int16_t)) == 0;
}

// Where in the recording music frame `frame` would be, looked for near
// `expected`: the first stretch from there on that is found whole, less
// its distance from `frame`; -1 if none is.
long find_in_recording(const std::vector<std::int16_t>& music, const std::vector<std::int16_t>& recorded,
                       long frame, long expected)
{
    for (long from = frame; from < frame + retry_frames; from += match_frames) {
        // A silent stretch is anywhere: look for the first sound after it.
        const long sounding = first_sounding_frame(music, from);
        if (sounding < 0)
            return -1;
        const long skip = sounding - frame;
        for (long d = 0; d <= search_frames; ++d)
            for (long candidate : {expected + skip + d, expected + skip - d})
                if (same_frames(recorded, candidate, music, sounding, match_frames))
                    return candidate - skip;
        from = sounding;
    }
    return -1;
}

// When the sink played recording frame `frame`: each fragment within half a
// second dates it from its own date; the median of them, and half their
// spread as the error. False with no fragment near.
bool played_at(const std::vector<recording_date>& dates, long frame, double* ns, double* error_ms)
{
    std::vector<double> estimates;
    for (const recording_date& d : dates)
        if (std::labs(d.frames - frame) <= recording_rate / 2)
            estimates.push_back(static_cast<double>(d.played_ns) +
                                static_cast<double>(frame - d.frames) * 1e9 / recording_rate);
    if (estimates.empty())
        return false;
    std::sort(estimates.begin(), estimates.end());
    *ns = estimates[estimates.size() / 2];
    *error_ms = (estimates.back() - estimates.front()) / 2e6;
    return true;
}

} // namespace

av_offsets measure_offsets(const std::vector<std::int16_t>& music,
                           const monitor_recording& recording, const av_moments& moments)
{
    av_offsets out;
    const std::vector<std::int16_t>& recorded = recording.samples;
    const long music_first = first_sounding_frame(music, 0);
    const long recorded_first = first_sounding_frame(recorded, 0);
    if (music_first < 0 || recorded_first < music_first) {
        out.error = "no music in the recording";
        return out;
    }
    const long start = find_in_recording(music, recorded, 0, recorded_first - music_first);
    if (start < 0) {
        out.error = "the recording is not the music sample for sample";
        return out;
    }
    double heard_ns = 0;
    if (moments.music_started_ns > 0 &&
        played_at(recording.dates, start, &heard_ns, &out.observed_latency_error_ms)) {
        out.latency_observed = true;
        out.observed_latency_ms = (heard_ns - moments.music_started_ns) / 1e6;
    }
    for (int k = 0; k < 4; ++k) {
        const long frame = static_cast<long>(part_start_ms[k] * recording_rate / 1000.0);
        const long at = find_in_recording(music, recorded, frame, start + frame);
        if (at < 0) {
            out.error = "the music at " + std::to_string(static_cast<int>(part_start_ms[k] / 1000)) +
                        " s is not in the recording";
            return out;
        }
        const double heard_ms = static_cast<double>(at - start) * 1000.0 / recording_rate;
        out.lag_ms[k] = (moments.first_frame_ns[k] - moments.music_started_ns) / 1e6 - heard_ms;
        out.music_lost_ms = heard_ms - part_start_ms[k];
        out.part_frame[k] = at;
        double played_ns = 0;
        double dating_error_ms = 0;
        if (!played_at(recording.dates, at, &played_ns, &dating_error_ms))
            continue;
        if (moments.music_started_ns > 0) {
            out.part_latency_observed[k] = true;
            out.part_latency_ms[k] = (played_ns - moments.music_started_ns) / 1e6 - part_start_ms[k];
        }
        if (moments.shown_ns[k] > 0) {
            out.observed[k] = true;
            out.shown_after_heard_ms[k] = (moments.shown_ns[k] - played_ns) / 1e6;
            out.observed_error_ms[k] = dating_error_ms + moments.shown_error_ms[k];
        }
    }
    out.measured = true;
    return out;
}
