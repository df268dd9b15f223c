// Summaries of timing samples: the median and the 99th percentile of one run,
// and the min / median / max of one figure over several rounds.
#pragma once

#include <vector>

struct spread {
    double min = 0;
    double median = 0;
    double max = 0;
    int rounds = 0;
};

// The q-quantile (0..1) of the samples, nearest rank; 0 for no samples.
double quantile(std::vector<double> samples, double q);
double median_of(const std::vector<double>& samples);
spread spread_of(const std::vector<double>& rounds);
