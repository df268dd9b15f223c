// BS.1770 loudness. The K-weighting is a high shelf (+4 dB above about
// 1.7 kHz) followed by a high pass (about 38 Hz), both designed for the
// sample rate in hand from their analogue prototypes.
#include "music/loudness.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Measures loudness and peaks of a stereo signal. The loudness functions share one path: each
// channel runs through two filters in series, the squared outputs are added into running sums, and
// a window's mean power is then the difference of two sums, turned into LUFS only at the end. True
// peak takes a separate path, straight from the unfiltered samples through an interpolator.
constexpr double pi = 3.14159265358979323846;

// Coefficients are already divided by a0. z1 and z2 carry the filter's past from sample to sample,
// so each channel and each stage needs an instance of its own.
struct biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double step(double x)
    {
        const double y = b0 * x + z1;
        // z1 must be updated first, since it takes the z2 left by the previous sample.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

biquad shelf(int rate)
{
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    // The tangent pre-warps the corner frequency, so the bilinear transform puts it in the right
    // place at any sample rate.
    const double k = std::tan(pi * f0 / rate);
    const double vh = std::pow(10.0, gain_db / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

biquad high_pass(int rate)
{
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator sums to 1 - 2 + 1 = 0, so a constant offset is removed entirely.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The floor keeps the logarithm finite: silence reads -200.691, far under every gate.
double to_lufs(double mean_square) { return -0.691 + 10.0 * std::log10(std::max(mean_square, 1e-20)); }

// Squared K-weighted signal, both channels summed (weight 1 each), as
// prefix sums so that any window's mean comes at once.
std::vector<double> weighted_power_sums(const std::vector<float>& left, const std::vector<float>& right, int rate)
{
    const std::size_t n = std::min(left.size(), right.size());
    // One entry more than there are samples: sum[b] - sum[a] covers samples a to b - 1, and a
    // window from the start needs no special case.
    std::vector<double> sum(n + 1, 0.0);
    biquad ls = shelf(rate), lh = high_pass(rate), rs = shelf(rate), rh = high_pass(rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double l = lh.step(ls.step(double(left[i]))), r = rh.step(rs.step(double(right[i])));
        sum[i + 1] = sum[i] + l * l + r * r;
    }
    return sum;
}

// The three points between two samples, a quarter apart, interpolated by
// a windowed sinc (Blackman, 16 taps a phase).
constexpr int taps = 16;

struct interpolator {
    double h[3][taps];
    interpolator()
    {
        for (int p = 1; p <= 3; ++p) {
            double sum = 0.0;
            for (int j = 0; j < taps; ++j) {
                // The quarter offsets keep t from ever being 0, so the division below is defined;
                // for p = 1 the nearest taps lie at -0.25 and 0.75.
                const double t = double(j - taps / 2 + 1) - double(p) / 4.0;  // distance from the point
                const double sinc = std::sin(pi * t) / (pi * t);
                const double w = 0.42 + 0.5 * std::cos(pi * t / (taps / 2)) + 0.08 * std::cos(2.0 * pi * t / (taps / 2));
                h[p - 1][j] = sinc * w;
                sum += h[p - 1][j];
            }
            // Scaled to sum to 1, so a constant signal keeps its level between samples.
            for (double& x : h[p - 1]) x /= sum;
        }
    }
    double peak(const std::vector<float>& x) const
    {
        double top = 0.0;
        const std::size_t n = x.size();
        for (std::size_t i = 0; i < n; ++i) {
            top = std::max(top, double(std::fabs(x[i])));
            // The taps read x[i - 7] to x[i + 8]; nearer the ends only the sample itself counts.
            if (i + taps / 2 >= n || i + 1 < taps / 2) continue;
            const float* w = x.data() + (i + 1 - taps / 2);
            for (int p = 0; p < 3; ++p) {
                double y = 0.0;
                for (int j = 0; j < taps; ++j) y += h[p][j] * double(w[j]);
                top = std::max(top, std::fabs(y));
            }
        }
        return top;
    }
};

} // namespace

double true_peak_dbfs(const std::vector<float>& left, const std::vector<float>& right)
{
    const interpolator f;
    return 20.0 * std::log10(std::max({f.peak(left), f.peak(right), 1e-12}));
}

std::vector<double> short_term_curve(const std::vector<float>& left, const std::vector<float>& right, int rate, int hop)
{
    const std::vector<double> sum = weighted_power_sums(left, right, rate);
    const std::size_t n = sum.size() - 1, half = std::size_t(rate) * 3 / 2;
    std::vector<double> out;
    for (std::size_t c = 0; c < n; c += std::size_t(hop)) {
        // Clamped at both ends and divided by the length actually covered, which is at least one
        // sample because c stays below n.
        const std::size_t a = c > half ? c - half : 0, b = std::min(n, c + half);
        out.push_back(to_lufs((sum[b] - sum[a]) / double(b - a)));
    }
    return out;
}

levels measure(const std::vector<float>& left, const std::vector<float>& right, int rate)
{
    const std::vector<double> sum = weighted_power_sums(left, right, rate);
    const std::size_t n = sum.size() - 1;
    double peak = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        peak = std::max(peak, double(std::max(std::fabs(left[i]), std::fabs(right[i]))));
    auto mean = [&](std::size_t a, std::size_t len) { return (sum[a + len] - sum[a]) / double(len); };

    // At 44.1 kHz a block is 17640 samples and the hop 4410.
    const std::size_t block = std::size_t(rate) * 4 / 10, hop = block / 4;
    std::vector<double> blocks;
    for (std::size_t a = 0; a + block <= n; a += hop)
        blocks.push_back(mean(a, block));
    double gated = 0.0;
    std::size_t count = 0;
    for (double b : blocks)
        if (to_lufs(b) > -70.0) {
            gated += b;
            ++count;
        }
    // The relative gate comes from the mean power of the blocks that passed the absolute gate, not
    // from a mean of their LUFS values. With none passing, the zero mean keeps this finite and the
    // second pass finds nothing either.
    const double relative = to_lufs(count ? gated / double(count) : 0.0) - 10.0;
    double total = 0.0;
    count = 0;
    for (double b : blocks)
        if (to_lufs(b) > -70.0 && to_lufs(b) > relative) {
            total += b;
            ++count;
        }
    // Stays at -200 when the signal is shorter than one 3 s window.
    double short_term = -200.0;
    const std::size_t window = std::size_t(rate) * 3;
    for (std::size_t a = 0; a + window <= n; a += std::size_t(rate) / 10)
        short_term = std::max(short_term, to_lufs(mean(a, window)));
    return {to_lufs(count ? total / double(count) : 0.0), short_term, 20.0 * std::log10(std::max(peak, 1e-12))};
}

} // namespace assetgen
