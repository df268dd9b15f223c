#include "bench/goals.h"

#include <algorithm>

namespace {

constexpr const char* part_names[] = {"part1", "part3", "part6", "part7"};

goal_check make(const std::string& name, const std::string& figure,
                const std::vector<double>& values, double limit, bool at_most)
{
    return {name, figure, spread_of(values), limit, at_most, !values.empty()};
}

const std::vector<double>& series(const bench_results& results, const std::string& name)
{
    static const std::vector<double> none;
    const auto found = results.series.find(name);
    return found == results.series.end() ? none : found->second;
}

// The slowest part decides, round by round.
std::vector<double> slowest(const bench_results& results, const std::string& figure)
{
    std::vector<double> worst;
    for (const char* part : part_names) {
        const std::vector<double>& p99 = series(results, std::string("all.1024x768.") + part + figure);
        if (worst.empty())
            worst = p99;
        for (std::size_t i = 0; i < std::min(worst.size(), p99.size()); ++i)
            worst[i] = std::max(worst[i], p99[i]);
    }
    return worst;
}

} // namespace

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

spread series_spread(const bench_results& results, const std::string& name)
{
    return spread_of(series(results, name));
}

std::vector<goal_check> check_goals(const bench_results& results)
{
    std::vector<goal_check> goals;
    goals.push_back(make("picture lag", "loads of parts 3 + 6 + 7, warm (ms)",
                         sum_series(results, {"loads.warm.part3.init", "loads.warm.part6.init",
                                              "loads.warm.part7.init"}),
                         16, true));
    goals.push_back(make("part 1 ready", "dialog closed to part 1's first frame (ms)",
                         series(results, "loads.warm.dialog_closed.first_frame"), 100, true));
    goals.push_back(make("dialog shown", "process start to the dialog (ms)",
                         series(results, "loads.warm.start.dialog"), 150, true));
    goals.push_back(make("60 fps", "slowest part's p99 frame, 1024x768, all cores (ms)",
                         slowest(results, ".p99"), 16.7, true));
    goals.push_back(make("60 fps (best)", "the same, each frame's best over the rounds (ms)",
                         slowest(results, ".best.p99"), 16.7, true));
    std::vector<double> own_share;
    const std::vector<double>& own = series(results, "profile.own_ms_per_frame");
    if (!own.empty()) {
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
            own_share.push_back(100.0 * own[0] * frames / total);
    }
    goals.push_back(make("own work", "demo's own CPU per frame, share of the frame (%)", own_share,
                         2, true));
    // The stricter reading: the whole draw step, the driver's taking of the
    // calls included, against the whole frame; the part where it is largest.
    std::vector<double> draw_share;
    for (const char* part : part_names) {
        const std::string p = std::string("all.1024x768.") + part;
        const std::vector<double>& submit = series(results, p + ".submit.median");
        const std::vector<double>& frame = series(results, p + ".median");
        if (draw_share.empty())
            draw_share.assign(std::min(submit.size(), frame.size()), 0);
        for (std::size_t i = 0; i < std::min(draw_share.size(), std::min(submit.size(), frame.size())); ++i)
            draw_share[i] = std::max(draw_share[i], 100.0 * submit[i] / frame[i]);
    }
    goals.push_back(make("draw step", "draw step to its return, share of the frame, worst part (%)",
                         draw_share, 2, true));
    goals.push_back(make("capture speed", "quiradel-capture at its default 1440x1080, 60 fps, x real time",
                         series(results, "capture.process_ratio"), 1.5, false));
    std::vector<double> peak = series(results, "all.1024x768.peak_rss_mib");
    for (double v : series(results, "all.640x480.peak_rss_mib"))
        peak.push_back(v);
    // The goal is 150 MB, which is 143 MiB.
    constexpr double memory_limit_mib = 150e6 / (1 << 20);
    goals.push_back(make("demo memory", "peak resident memory of the demo (MiB; 150 MB)", peak,
                         memory_limit_mib, true));
    return goals;
}
