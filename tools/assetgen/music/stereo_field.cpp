// Bands by fourth-order Butterworth filters (two cascaded second-order
// sections each side), run over the whole stretch; the first 50 ms are
// left out of the sums while the filters settle.
#include "music/stereo_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen {

// Measures a stereo pair in one pass. measure_field adds each sample pair to whole-range sums and,
// through a separate filter chain per channel and band, to that band's sums; correlation and mono
// loss are worked out from those totals after the loop. The filters carry history from sample to
// sample, so samples must pass through them in order. worst_second_dc stands apart and averages
// the raw samples.
const double band_edges_hz[band_count + 1] = {0.0, 150.0, 1000.0, 5000.0, std::numeric_limits<double>::infinity()};

namespace {

struct biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// A second-order Butterworth section with quality q (the two sections of
// a fourth-order filter have q = 0.541 and 1.307).
biquad section(double hz, int rate, double q, bool high)
{
    // The cutoff must lie between 0 and half the rate, so that alpha stays positive and the filter
    // stable. All coefficients are divided by a0 here, which is why run() has no such division.
    const double w = 2.0 * M_PI * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
    biquad f{};
    if (high) {
        f.b0 = (1.0 + c) / 2.0 / a0;
        f.b1 = -(1.0 + c) / a0;
    } else {
        f.b0 = (1.0 - c) / 2.0 / a0;
        f.b1 = (1.0 - c) / a0;
    }
    f.b2 = f.b0;
    f.a1 = -2.0 * c / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
}

struct band_filter {
    std::vector<biquad> stages;
    double run(double x)
    {
        for (biquad& b : stages) x = b.run(x);
        return x;
    }
};

band_filter band(int k, int rate)
{
    band_filter f;
    for (double q : {0.541, 1.307}) {
        // The outer edges, 0 and infinity, never reach section(): the lowest band gets only
        // low-passes and the highest only high-passes, two stages each; the middle bands get four.
        if (k > 0) f.stages.push_back(section(band_edges_hz[k], rate, q, true));
        if (k + 1 < band_count) f.stages.push_back(section(band_edges_hz[k + 1], rate, q, false));
    }
    return f;
}

struct sums {
    double ll = 0, rr = 0, lr = 0;
    void add(double l, double r)
    {
        ll += l * l;
        rr += r * r;
        lr += l * r;
    }
    // Silence in either channel counts as 1.0, which avoids dividing by zero.
    double correlation() const { return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1.0; }
    double mono_loss_db() const
    {
        // mean((L+R)/2)^2 against mean(L^2 + R^2)/2
        const double mono = (ll + rr + 2.0 * lr) / 4.0, both = (ll + rr) / 2.0;
        // Equal channels give 0 dB; with ll = 1 and rr = 0 the ratio is 0.5 / 0.25, about 3 dB.
        // Opposite channels make mono 0, and the floor keeps the result finite.
        return both > 0 ? 10.0 * std::log10(both / std::max(mono, 1e-30)) : 0.0;
    }
};

} // namespace

stereo_field measure_field(const std::vector<float>& left, const std::vector<float>& right, int rate, std::size_t from,
                           std::size_t to)
{
    to = std::min(to, std::min(left.size(), right.size()));
    const std::size_t settle = std::size_t(rate / 20);
    // At 48000 Hz the run-in is 2400 samples; from = 1000 starts at 0, as the unsigned subtraction
    // would wrap.
    const std::size_t begin = from > settle ? from - settle : 0;
    sums whole, bands[band_count];
    band_filter lf[band_count], rf[band_count];
    for (int k = 0; k < band_count; ++k) {
        lf[k] = band(k, rate);
        rf[k] = band(k, rate);
    }
    for (std::size_t i = begin; i < to; ++i) {
        const double l = double(left[i]), r = double(right[i]);
        const bool counted = i >= from;
        if (counted) whole.add(l, r);
        for (int k = 0; k < band_count; ++k) {
            const double bl = lf[k].run(l), br = rf[k].run(r);
            if (counted) bands[k].add(bl, br);
        }
    }
    stereo_field f{};
    f.correlation = whole.correlation();
    f.mono_loss_db = whole.mono_loss_db();
    for (int k = 0; k < band_count; ++k) {
        f.band_correlation[k] = bands[k].correlation();
        f.band_mono_loss_db[k] = bands[k].mono_loss_db();
    }
    return f;
}

double worst_second_dc(const std::vector<float>& left, const std::vector<float>& right, int rate)
{
    double worst = 0.0;
    const std::size_t n = std::min(left.size(), right.size()), second = std::size_t(rate);
    // A trailing part shorter than a second is ignored, so a track under one second yields 0.
    for (std::size_t a = 0; a + second <= n; a += second) {
        double l = 0, r = 0;
        for (std::size_t i = a; i < a + second; ++i) {
            l += double(left[i]);
            r += double(right[i]);
        }
        worst = std::max({worst, std::fabs(l / double(second)), std::fabs(r / double(second))});
    }
    return worst;
}

} // namespace assetgen
