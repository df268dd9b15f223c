#include "bench/goals.h"

#include <algorithm>
#include <functional>

namespace {

constexpr const char* part_names[] = {"part1", "part3", "part6", "part7"};

// Returns a reference to a shared empty vector for an unknown name, so callers need no check for a
// missing series and the results are not changed by a lookup.
const std::vector<double>& series(const bench_results& results, const std::string& name)
{
    static const std::vector<double> none;
    const auto found = results.series.find(name);
    return found == results.series.end() ? none : found->second;
}

// The slowest part decides, round by round.
std::vector<double> slowest(const bench_results& results, const std::string& prefix,
                            const std::string& figure)
{
    std::vector<std::string> names;
    for (const char* part : part_names)
        names.push_back(prefix + "all.1024x768." + part + figure);
    return max_series(results, names);
}

std::vector<double> own_share(const bench_results& results)
{
    std::vector<double> share;
    const std::vector<double>& own = series(results, "profile.own_ms_per_frame");
    if (own.empty())
        return share;
    // Against the profiled run's own frames, weighted by each part's length.
    double frames = 0, total = 0;
    for (const char* part : part_names) {
        const std::string p = std::string("profile.probe.") + part;
        const std::vector<double>& n = series(results, p + ".frames");
        const std::vector<double>& m = series(results, p + ".median");
        if (!n.empty() && !m.empty()) {
            frames += n[0];
            total += n[0] * m[0];
        }
    }
    if (total > 0)
        share.push_back(100.0 * own[0] * frames / total);
    return share;
}

// The stricter reading: the whole draw step, the driver's taking of the
// calls included, against the whole frame; the part where it is largest.
std::vector<double> draw_share(const bench_results& results, const std::string& prefix)
{
    std::vector<double> share;
    for (const char* part : part_names) {
        const std::string p = prefix + "all.1024x768." + part;
        const std::vector<double>& submit = series(results, p + ".submit.median");
        const std::vector<double>& frame = series(results, p + ".median");
        if (share.empty())
            share.assign(std::min(submit.size(), frame.size()), 0);
        for (std::size_t i = 0; i < std::min(share.size(), std::min(submit.size(), frame.size())); ++i)
            share[i] = std::max(share[i], 100.0 * submit[i] / frame[i]);
    }
    return share;
}

std::vector<double> peaks(const bench_results& results, const std::string& prefix)
{
    std::vector<double> peak = series(results, prefix + "all.1024x768.peak_rss_mib");
    for (double v : series(results, prefix + "all.640x480.peak_rss_mib"))
        peak.push_back(v);
    return peak;
}

// The demo's own memory at its peak: the resident peak less the pages mapped
// from files (Mesa's driver, LLVM and the C++ libraries, 70 MiB that every
// GL program on this driver maps and that the demo cannot change), round by
// round. The peak comes at the end, when every part's textures are in.
std::vector<double> own_peaks(const bench_results& results, const std::string& prefix)
{
    std::vector<double> own;
    for (const char* size : {"all.1024x768", "all.640x480"}) {
        const std::vector<double>& peak = series(results, prefix + size + ".peak_rss_mib");
        const std::vector<double>& files = series(results, prefix + size + ".end_file_mib");
        for (std::size_t i = 0; i < std::min(peak.size(), files.size()); ++i)
            own.push_back(peak[i] - files[i]);
    }
    return own;
}

} // namespace

// Adds position by position and cuts to the shortest series: {2, 3}, {4, 5} and {6, 1} give {12,
// 9}. One missing series empties the result, since a partial sum would look better than the truth.
std::vector<double> sum_series(const bench_results& results, const std::vector<std::string>& names)
{
    std::vector<double> sum;
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::vector<double>& values = series(results, names[n]);
        if (values.empty())
            return {};
        if (n == 0)
            sum.assign(values.size(), 0);
        const std::size_t count = std::min(sum.size(), values.size());
        sum.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            sum[i] += values[i];
    }
    return sum;
}

std::vector<double> max_series(const bench_results& results, const std::vector<std::string>& names)
{
    std::vector<double> worst;
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::vector<double>& values = series(results, names[n]);
        if (values.empty())
            return {};
        if (n == 0)
            worst = values;
        worst.resize(std::min(worst.size(), values.size()));
        for (std::size_t i = 0; i < worst.size(); ++i)
            worst[i] = std::max(worst[i], values[i]);
    }
    return worst;
}

std::vector<double> memory_beyond_textures(const bench_results& results, const std::string& prefix)
{
    std::vector<double> beyond = series(results, prefix + "all.1024x768.end_anonymous_mib");
    const std::vector<double>& textures = series(results, "machine.texture_mib");
    for (double& v : beyond)
        v -= textures.empty() ? 0 : textures[0];
    return beyond;
}

spread series_spread(const bench_results& results, const std::string& name)
{
    return spread_of(series(results, name));
}

std::vector<goal_check> check_goals(const bench_results& results)
{
    std::vector<goal_check> goals;
    // Each goal's figure, from the series of one build (prefix "" or "previous.").
    const auto add = [&](const std::string& name, const std::string& figure,
                         const std::function<std::vector<double>(const std::string&)>& values,
                         double limit, bool at_most) {
        const std::vector<double> measured = values("");
        goals.push_back({name, figure, spread_of(measured), spread_of(values(previous_prefix)),
                         limit, at_most, !measured.empty()});
    };
    const auto named = [&](const std::string& name) {
        return [&results, name](const std::string& prefix) { return series(results, prefix + name); };
    };
    add("picture lag", "loads of parts 3 + 6 + 7, warm (ms)",
        [&](const std::string& prefix) {
            return sum_series(results, {prefix + "loads.warm.part3.init", prefix + "loads.warm.part6.init",
                                        prefix + "loads.warm.part7.init"});
        },
        16, true);
    add("part 1 ready", "dialog closed to part 1's first frame (ms)",
        named("loads.warm.dialog_closed.first_frame"), 70, true);
    add("dialog shown", "process start to the dialog (ms)", named("loads.warm.start.dialog"), 20,
        true);
    add("60 fps", "slowest part's p99 frame, 1024x768, all cores (ms)",
        [&](const std::string& prefix) { return slowest(results, prefix, ".p99"); }, 16.7, true);
    add("60 fps (best)", "the same, each frame's best over the rounds (ms)",
        [&](const std::string& prefix) { return slowest(results, prefix, ".best.p99"); }, 16.7, true);
    add("own work", "demo's own CPU per frame, share of the frame (%)",
        [&](const std::string& prefix) {
            return prefix.empty() ? own_share(results) : std::vector<double>{};
        },
        2, true);
    add("draw step", "draw step to its return, share of the frame, worst part (%)",
        [&](const std::string& prefix) { return draw_share(results, prefix); }, 2, true);
    add("capture speed", "quiradel-capture at its default 1440x1080, 60 fps, x real time",
        named("capture.process_ratio"), 1.5, false);
    // The conversion keeps up: the capture at 0.9 of what the CPU allows, and
    // no thread of ours near full (the renderer and the encoder set the pace).
    // The CPU-bound rate: rendering alone and encoding alone, measured in
    // the same run on the same cores, their CPU per frame shared over them.
    // (On many cores llvmpipe leaves some idle, and the rendering alone then
    // falls short of it too: the side-by-side figures show what is reachable.)
    add("capture CPU", "capture at 1440x1080, all cores, share of the CPU-bound rate",
        named("stages.1440x1080.all.of_alone_limit"), 0.9, false);
    add("capture threads", "busiest thread of ours, 2880x2160 and 960x720 x2/x3/x4, share of the time",
        [&](const std::string& prefix) {
            return max_series(results, {prefix + "stages.2880x2160.all.busiest_ours_share",
                                        prefix + "stages.960x720x2.all.busiest_ours_share",
                                        prefix + "stages.960x720x3.all.busiest_ours_share",
                                        prefix + "stages.960x720x4.all.busiest_ours_share"});
        },
        0.8, true);
    // The goal is 150 MB, which is 143 MiB, for what the demo itself holds:
    // its textures (85 MiB as four-byte texels with their mipmaps) and heap.
    constexpr double memory_limit_mib = 150e6 / (1 << 20);
    add("demo memory", "peak resident less the driver's and libraries' files (MiB; 150 MB)",
        [&](const std::string& prefix) { return own_peaks(results, prefix); }, memory_limit_mib, true);
    // Not above the previous build's, when there is one.
    const spread previous_peak = spread_of(peaks(results, previous_prefix));
    if (previous_peak.rounds > 0)
        add("memory", "the same, against the previous build's median (MiB)",
            [&](const std::string& prefix) { return peaks(results, prefix); }, previous_peak.median,
            true);
    // At every part change: the first frame on the screen against the music
    // at the part's start as the sink played it, both observed.
    add("A/V offset", "picture shown after its sound heard at parts 3, 6, 7, observed, worst (ms)",
        [&](const std::string& prefix) {
            return max_series(results, {prefix + "av.part3.shown_after_heard_ms", prefix + "av.part6.shown_after_heard_ms",
                                        prefix + "av.part7.shown_after_heard_ms"});
        },
        17, true);
    return goals;
}
