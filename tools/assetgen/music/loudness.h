// Measuring levels: integrated loudness after ITU-R BS.1770 (K-weighting,
// 400 ms blocks overlapping by 75 %, absolute gate at -70 LUFS, relative
// gate 10 LU below), sample and true peak, and the loudest short-term
// (3 s) window.
#pragma once

#include <vector>

namespace assetgen {

struct levels {
    double integrated_lufs;
    double max_short_term_lufs;
    double peak_dbfs;  // sample peak
};

levels measure(const std::vector<float>& left, const std::vector<float>& right, int rate);

// True peak in dBFS: the largest magnitude of either channel read four
// times oversampled, so peaks between the samples count too.
double true_peak_dbfs(const std::vector<float>& left, const std::vector<float>& right);

// Short-term loudness (K-weighted, 3 s window) centred on every hop-th
// sample; near the ends the window is cut short.
std::vector<double> short_term_curve(const std::vector<float>& left, const std::vector<float>& right, int rate, int hop);

} // namespace assetgen
