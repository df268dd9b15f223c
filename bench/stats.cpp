/*
 * Reduces lists of samples to single figures, with 0 standing for an empty list; spread_of builds
 * on median_of, while quantile works alone.
 */
#include "bench/stats.h"

#include <algorithm>
#include <cmath>

// Takes its own copy because nth_element reorders it. With 5 samples and q = 0.5, 2.5 rounds up to
// rank 3, index 2.
double quantile(std::vector<double> samples, double q)
{
    if (samples.empty())
        return 0;
    // Nearest rank: the smallest sample with at least q of them at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
    // Rank 0 comes from q = 0; subtracting 1 from it would wrap round.
    const std::size_t index = rank == 0 ? 0 : std::min(rank, samples.size()) - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
    return samples[index];
}

double median_of(const std::vector<double>& samples)
{
    if (samples.empty())
        return 0;
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // An even count averages the middle two: 1, 2, 3, 10 give 2.5, where quantile at 0.5 gives 2.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

spread spread_of(const std::vector<double>& rounds)
{
    spread s;
    if (rounds.empty())
        return s;
    s.min = *std::min_element(rounds.begin(), rounds.end());
    s.max = *std::max_element(rounds.begin(), rounds.end());
    s.median = median_of(rounds);
    s.rounds = static_cast<int>(rounds.size());
    return s;
}
