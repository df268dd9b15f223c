// The performance the demo must reach, each as a figure of the results
// against its limit, for this build and (when there is one) the previous.
#pragma once

#include "bench/bench_setup.h"
#include "bench/stats.h"

#include <string>
#include <vector>

struct goal_check {
    std::string name;
    std::string figure;     // what was measured, in words
    spread measured;
    spread previous;        // the same figure of the previous build (rounds 0 if none)
    double limit;
    bool at_most;           // true: measured <= limit is met
    bool known;             // false when the figure is missing
    bool met() const { return known && (at_most ? measured.median <= limit : measured.median >= limit); }
};

// Sums of series value by value (the same runs), e.g. the three loads of a run.
std::vector<double> sum_series(const bench_results& results, const std::vector<std::string>& names);
spread series_spread(const bench_results& results, const std::string& name);

// The largest of the series, value by value.
std::vector<double> max_series(const bench_results& results, const std::vector<std::string>& names);

// The share of the demo's memory at its end that is its own and not the
// textures it keeps (MiB), round by round.
std::vector<double> memory_beyond_textures(const bench_results& results, const std::string& prefix);

std::vector<goal_check> check_goals(const bench_results& results);
