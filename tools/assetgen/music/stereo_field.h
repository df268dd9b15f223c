// Measuring how the two channels sit together: their correlation, what a
// listener on one speaker loses when they are summed, band by band, and
// the offset from zero (DC) second by second.
#pragma once

#include <vector>

namespace assetgen {

// The bands a mono sum is judged in, Hz: below 150, 150 to 1000, 1000 to
// 5000, above 5000.
constexpr int band_count = 4;
extern const double band_edges_hz[band_count + 1];  // 0 and infinity at the ends

struct stereo_field {
    double correlation;                   // -1 (anti-phase) to +1 (mono)
    double mono_loss_db;                  // level of (L+R)/2 below the mean level of L and R
    double band_correlation[band_count];
    double band_mono_loss_db[band_count];
};

// Over the samples [from, to).
stereo_field measure_field(const std::vector<float>& left, const std::vector<float>& right, int rate, std::size_t from,
                           std::size_t to);

// The largest magnitude of the mean of either channel over any of the
// track's seconds (0 to 1 s, 1 to 2 s, ...).
double worst_second_dc(const std::vector<float>& left, const std::vector<float>& right, int rate);

} // namespace assetgen
