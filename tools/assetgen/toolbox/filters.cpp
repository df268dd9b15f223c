// Blur, dilation, colour maps and combiners of the generator's toolbox.
#include "toolbox/filters.h"

namespace assetgen {

// Projects p onto the line through a and b, holds the position t to the segment's ends, then
// measures from p to that point. For p (3, 4), a (0, 0), b (2, 0), t is 6 / 4, clamped to 1, so b
// is nearest and the distance is hypot(1, 4), about 4.12.
float segment_distance(float px, float py, float ax, float ay, float bx, float by)
{
    const float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    const float len2 = vx * vx + vy * vy;
    // A segment of zero length would divide by zero; t = 0 makes the result the distance to a.
    const float t = len2 > 0.0f ? clamp01((wx * vx + wy * vy) / len2) : 0.0f;
    return std::hypot(wx - vx * t, wy - vy * t);
}

namespace {

// One box pass along rows (step 1) or columns (step width) of n lines of
// length len; T is float or rgb.
template <class T> void box_pass(std::vector<T>& data, int len, int lines, int stride, int step, int radius, bool wrap)
{
    // Results go back into data, while the sliding window still needs source values behind i, so
    // each line is read from this copy.
    std::vector<T> line(static_cast<std::size_t>(len));
    const float k = 1.0f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        T* base = data.data() + std::size_t(l) * std::size_t(stride);
        for (int i = 0; i < len; ++i)
            line[std::size_t(i)] = base[std::size_t(i) * std::size_t(step)];
        // Handles a window that reaches past either end, even by more than a whole line. With len
        // 8, index -1 becomes 7 when wrapping and 0 when clamping.
        auto get = [&](int i) {
            if (wrap)
                i = ((i % len) + len) % len;
            else
                i = std::clamp(i, 0, len - 1);
            return line[std::size_t(i)];
        };
        T sum{};
        // The full window is summed once, for pixel 0. After that each step adds the value that
        // enters and drops the one that leaves, so the cost per pixel does not grow with radius.
        for (int i = -radius; i <= radius; ++i)
            sum = sum + get(i);
        for (int i = 0; i < len; ++i) {
            base[std::size_t(i) * std::size_t(step)] = sum * k;
            sum = sum + get(i + radius + 1) - get(i - radius);
        }
    }
}

template <class T> void blur3(std::vector<T>& data, int w, int h, int radius, bool wrap)
{
    if (radius <= 0)
        return;
    for (int pass = 0; pass < 3; ++pass) {
        box_pass(data, w, h, w, 1, radius, wrap);
        // For columns the roles swap: w lines of length h, starting one element apart, with
        // neighbours w elements apart.
        box_pass(data, h, w, 1, w, radius, wrap);
    }
}

} // namespace

field blur(const field& f, int radius, bool wrap)
{
    field out = f;
    blur3(out.v, f.width, f.height, radius, wrap);
    return out;
}

image blur(const image& img, int radius, bool wrap)
{
    image out = img;
    blur3(out.px, img.width, img.height, radius, wrap);
    return out;
}

// The maximum over a square is the column maximum of row maxima, so two short passes do. The reach
// is a square of side 2 * radius + 1, not a disc, and since m starts at 0, negative values come
// out as 0.
field dilate(const field& f, int radius)
{
    field rows(f.width, f.height), out(f.width, f.height);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            float m = 0.0f;
            for (int i = std::max(0, x - radius); i <= std::min(f.width - 1, x + radius); ++i)
                m = std::max(m, f.at(i, y));
            rows.at(x, y) = m;
        }
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            float m = 0.0f;
            for (int j = std::max(0, y - radius); j <= std::min(f.height - 1, y + radius); ++j)
                m = std::max(m, rows.at(x, j));
            out.at(x, y) = m;
        }
    return out;
}

// Needs at least one stop. With stops at 0.2 and 0.6, t = 0.3 gives k = 0.25.
rgb ramp(const std::vector<ramp_stop>& stops, float t)
{
    if (t <= stops.front().at)
        return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at) {
            // The earlier tests failed, so t is above the previous stop and the divisor is
            // positive even where two stops share a position.
            const float k = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
            return mix(stops[i - 1].colour, stops[i].colour, k);
        }
    return stops.back().colour;
}

image colour_map(const field& f, const std::vector<ramp_stop>& stops)
{
    image out(f.width, f.height);
    for (std::size_t i = 0; i < f.v.size(); ++i)
        out.px[i] = ramp(stops, f.v[i]);
    return out;
}

image tint(const field& f, rgb colour)
{
    image out(f.width, f.height);
    for (std::size_t i = 0; i < f.v.size(); ++i)
        out.px[i] = colour * f.v[i];
    return out;
}

field levels(const field& f, float lo, float hi, float gamma)
{
    field out(f.width, f.height);
    // Clamping comes before pow, which has no real result for a negative base and fractional
    // gamma. With lo 0.2, hi 0.7 and gamma 2, 0.45 becomes 0.5, then 0.25. Passing lo above hi
    // inverts the field; the two must differ.
    for (std::size_t i = 0; i < f.v.size(); ++i)
        out.v[i] = std::pow(clamp01((f.v[i] - lo) / (hi - lo)), gamma);
    return out;
}

image add(const image& a, const image& b)
{
    image out = a;
    // Sums are left unclamped, so light may pass 1 until tone_map or to_rgb8 brings it down.
    for (std::size_t i = 0; i < out.px.size(); ++i)
        out.px[i] = a.px[i] + b.px[i];
    return out;
}

image multiply(const image& a, const image& b)
{
    image out = a;
    for (std::size_t i = 0; i < out.px.size(); ++i)
        out.px[i] = a.px[i] * b.px[i];
    return out;
}

image scale(const image& a, float k)
{
    image out = a;
    for (auto& p : out.px)
        p = p * k;
    return out;
}

image over(const image& base, const image& layer, const field& m)
{
    image out = base;
    for (std::size_t i = 0; i < out.px.size(); ++i)
        out.px[i] = mix(base.px[i], layer.px[i], m.v[i]);
    return out;
}

image screen(const image& a, const image& b)
{
    image out = a;
    for (std::size_t i = 0; i < out.px.size(); ++i) {
        const rgb x = a.px[i], y = b.px[i];
        out.px[i] = {1.0f - (1.0f - x.r) * (1.0f - y.r), 1.0f - (1.0f - x.g) * (1.0f - y.g), 1.0f - (1.0f - x.b) * (1.0f - y.b)};
    }
    return out;
}

image tone_map(const image& a, float knee)
{
    // The curve meets the straight part at the knee with slope 1, so no edge shows, and approaches
    // 1 from there. With knee 0.8, an input of 1 gives 0.8 + 0.2 * (1 - 1/e), about 0.926.
    auto soft = [knee](float x) {
        if (x <= knee)
            return x;
        const float room = 1.0f - knee;
        return knee + room * (1.0f - std::exp(-(x - knee) / room));
    };
    image out = a;
    for (auto& p : out.px)
        p = {soft(p.r), soft(p.g), soft(p.b)};
    return out;
}

} // namespace assetgen
