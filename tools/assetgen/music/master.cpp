// First the low end is cleaned: nothing below 20 Hz (the warm pad's notes
// each sit a little off zero) and nothing of the difference between the
// channels below 150 Hz, so the bass is the same in both and sums to mono
// whole. Both filters run forwards and backwards, so they move no phase.
// The difference is also narrowed: the soundfont's stereo samples (pads,
// strings, piano) have left and right halves that hardly agree, and a
// mono speaker would lose them.
// Then levelling, gain to the target loudness, then a limiter: the gain it needs at each
// sample is the smallest over the next 5 ms (look-ahead), smoothed so that
// it falls within that time and recovers over about 150 ms. Limiting lowers
// the loudness a little, so gain and limiter run twice.
#include "music/master.h"

#include "music/loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace assetgen {

namespace {

void apply_gain(stereo& a, double g)
{
    for (float& x : a.left) x = float(double(x) * g);
    for (float& x : a.right) x = float(double(x) * g);
}

// A second-order Butterworth high-pass run forwards then backwards.
void high_pass_both_ways(std::vector<double>& x, double hz)
{
    const double w = 2.0 * M_PI * hz / sample_rate, c = std::cos(w), alpha = std::sin(w) / std::sqrt(2.0), a0 = 1.0 + alpha;
    const double b0 = (1.0 + c) / 2.0 / a0, b1 = -(1.0 + c) / a0, a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
    auto pass = [&](auto first, auto last) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (auto i = first; i != last; ++i) {
            const double y = b0 * *i + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = *i;
            y2 = y1;
            y1 = y;
            *i = y;
        }
    };
    pass(x.begin(), x.end());
    pass(x.rbegin(), x.rend());
}

void clean_low_end(stereo& a)
{
    const std::size_t n = a.left.size();
    std::vector<double> mid(n), side(n);
    for (std::size_t i = 0; i < n; ++i) {
        mid[i] = (double(a.left[i]) + double(a.right[i])) / 2.0;
        side[i] = (double(a.left[i]) - double(a.right[i])) / 2.0;
    }
    high_pass_both_ways(mid, low_cut_hz);
    high_pass_both_ways(side, mono_bass_hz);
    high_pass_both_ways(side, mono_bass_hz);  // steeper: the side's bass all but gone
    for (std::size_t i = 0; i < n; ++i) {
        a.left[i] = float(mid[i] + side[i] * side_gain);
        a.right[i] = float(mid[i] - side[i] * side_gain);
    }
}

void limit(stereo& a, double ceiling)
{
    const std::size_t n = a.left.size();
    const std::size_t ahead = sample_rate / 200;  // 5 ms
    // Gain each sample would need on its own.
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double p = double(std::max(std::fabs(a.left[i]), std::fabs(a.right[i])));
        need[i] = p > ceiling ? ceiling / p : 1.0;
    }
    // Minimum over the look-ahead window (a sliding-window minimum).
    std::vector<double> window_min(n);
    std::deque<std::size_t> q;
    for (std::size_t i = n; i-- > 0;) {
        while (!q.empty() && need[q.back()] >= need[i]) q.pop_back();
        q.push_back(i);
        while (q.front() > i + ahead) q.pop_front();
        window_min[i] = need[q.front()];
    }
    // Attack within the look-ahead, slow release; never above what the
    // window asks for.
    const double attack = 1.0 - std::exp(-1.0 / (double(ahead) / 3.0));
    const double release = 1.0 - std::exp(-1.0 / (0.150 * sample_rate));
    double g = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double target = window_min[i];
        g += (target - g) * (target < g ? attack : release);
        const double applied = std::min(g, need[i]);
        a.left[i] = float(double(a.left[i]) * applied);
        a.right[i] = float(double(a.right[i]) * applied);
    }
}

// Offline levelling: the gain in dB follows the short-term loudness's
// distance from the target (times `levelling`, within the bounds), averaged
// over 4 s so that it moves like a hand on a fader, never within a bar.
void level(stereo& a, const master_settings& s)
{
    const int hop = sample_rate / 10;
    const std::vector<double> st = short_term_curve(a.left, a.right, sample_rate, hop);
    std::vector<double> gain_db(st.size());
    for (std::size_t i = 0; i < st.size(); ++i)
        // Silence and the last chord's tail are left as they are.
        gain_db[i] = st[i] < -40.0 ? 0.0 : std::clamp((s.target_lufs - st[i]) * s.levelling, -s.max_cut_db, s.max_boost_db);
    std::vector<double> smooth(st.size());
    const std::size_t half = 20;  // 2 s either side
    for (std::size_t i = 0; i < st.size(); ++i) {
        const std::size_t a0 = i > half ? i - half : 0, b0 = std::min(st.size() - 1, i + half);
        double sum = 0.0;
        for (std::size_t j = a0; j <= b0; ++j)
            sum += gain_db[j];
        smooth[i] = sum / double(b0 - a0 + 1);
    }
    for (std::size_t i = 0; i < a.left.size(); ++i) {
        const double pos = double(i) / hop;
        const std::size_t k = std::min(smooth.size() - 1, std::size_t(pos));
        const std::size_t k1 = std::min(smooth.size() - 1, k + 1);
        const double db = smooth[k] + (smooth[k1] - smooth[k]) * (pos - double(k));
        const double g = std::pow(10.0, db / 20.0);
        a.left[i] = float(double(a.left[i]) * g);
        a.right[i] = float(double(a.right[i]) * g);
    }
}

} // namespace

double master(stereo& audio, const master_settings& settings)
{
    const double ceiling = std::pow(10.0, settings.ceiling_dbfs / 20.0);
    clean_low_end(audio);
    level(audio, settings);
    for (int pass = 0; pass < 3; ++pass) {
        const levels now = measure(audio.left, audio.right, sample_rate);
        apply_gain(audio, std::pow(10.0, (settings.target_lufs - now.integrated_lufs) / 20.0));
        limit(audio, ceiling);
    }
    return measure(audio.left, audio.right, sample_rate).integrated_lufs;
}

} // namespace assetgen
