// Tiling value, gradient and cell noise; see noise.h for the formulas.
#include "toolbox/noise.h"

#include <cmath>

namespace assetgen {

namespace {

// Brings lattice indices, negative ones too, into 0 to n - 1. The last cell's far corner therefore
// reads the same random value as column 0, which is what makes the noise tile.
int wrap(int i, int n) { return ((i % n) + n) % n; }
// First and second derivatives are zero at t = 0 and t = 1, so neighbouring cells join without
// visible creases.
float quintic(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    // A float holds 24 bits exactly, so only the top 24 are kept. The largest result is 16777215 /
    // 16777216; converting all 32 bits could round up to 1.
    return float(hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float value_noise(float x, float y, int px, int py, std::uint32_t seed)
{
    const float xf = std::floor(x), yf = std::floor(y);
    const int xi = int(xf), yi = int(yf);
    const float tx = quintic(x - xf), ty = quintic(y - yf);
    auto at = [&](int i, int j) { return hash01(std::uint32_t(wrap(i, px)), std::uint32_t(wrap(j, py)), seed); };
    return lerp(lerp(at(xi, yi), at(xi + 1, yi), tx), lerp(at(xi, yi + 1), at(xi + 1, yi + 1), tx), ty);
}

float perlin(float x, float y, int px, int py, std::uint32_t seed)
{
    const float xf = std::floor(x), yf = std::floor(y);
    const int xi = int(xf), yi = int(yf);
    const float dx = x - xf, dy = y - yf;
    // The hash picks an angle, giving a unit gradient, which is dotted with the offset from that
    // corner. Only the lookup is wrapped; the offsets come from the true position. At a lattice
    // point the noise is 0.
    auto grad = [&](int i, int j, float ox, float oy) {
        const float a = hash01(std::uint32_t(wrap(i, px)), std::uint32_t(wrap(j, py)), seed) * 6.28318531f;
        return std::cos(a) * ox + std::sin(a) * oy;
    };
    const float tx = quintic(dx), ty = quintic(dy);
    const float n00 = grad(xi, yi, dx, dy), n10 = grad(xi + 1, yi, dx - 1.0f, dy);
    const float n01 = grad(xi, yi + 1, dx, dy - 1.0f), n11 = grad(xi + 1, yi + 1, dx - 1.0f, dy - 1.0f);
    return lerp(lerp(n00, n10, tx), lerp(n01, n11, tx), ty);
}

namespace {

// Octaves of one noise, each at twice the cells of the one before and gain
// times its weight, normalised by the weights' sum.
template <class Noise>
float octave_sum(Noise noise, float u, float v, int cells_x, int cells_y, int octaves, float gain,
                 std::uint32_t seed)
{
    float sum = 0.0f, amp = 1.0f, total = 0.0f;
    int px = cells_x, py = cells_y;
    // The period doubles with the frequency, so every octave still repeats over one unit of u and
    // v. With 4 cells, 3 octaves and gain 0.5, the periods are 4, 8, 16 and the weights 1, 0.5,
    // 0.25, divided by 1.75. At least one octave is needed, or total stays 0.
    for (int k = 0; k < octaves; ++k) {
        sum += amp * noise(u * float(px), v * float(py), px, py, seed + std::uint32_t(k) * 101u);
        total += amp;
        amp *= gain;
        px *= 2;
        py *= 2;
    }
    return sum / total;
}

} // namespace

float fbm(float u, float v, int cells_x, int cells_y, int octaves, float gain, std::uint32_t seed)
{
    return octave_sum(perlin, u, v, cells_x, cells_y, octaves, gain, seed);
}

float fbm_value(float u, float v, int cells_x, int cells_y, int octaves, float gain, std::uint32_t seed)
{
    return octave_sum(value_noise, u, v, cells_x, cells_y, octaves, gain, seed);
}

float ridged(float u, float v, int cells_x, int cells_y, int octaves, float gain, std::uint32_t seed)
{
    float sum = 0.0f, amp = 1.0f, total = 0.0f;
    int px = cells_x, py = cells_y;
    for (int k = 0; k < octaves; ++k) {
        // Zero crossings of the noise give n = 1 and form the crests. The factor 1.4 stretches a
        // peak of about 0.7 to nearly 1, so n falls close to 0 there.
        const float n = 1.0f - std::fabs(perlin(u * float(px), v * float(py), px, py, seed + std::uint32_t(k) * 101u)) * 1.4f;
        sum += amp * n * n;
        total += amp;
        amp *= gain;
        px *= 2;
        py *= 2;
    }
    return sum / total;
}

cell_result cells(float x, float y, int px, int py, std::uint32_t seed, float jitter)
{
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    // The huge distances guarantee that the first point examined becomes the nearest.
    cell_result r{1e9f, 1e9f, 0u, 0.0f, 0.0f};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int cx = xi + i, cy = yi + j;
            const std::uint32_t wx = std::uint32_t(wrap(cx, px)), wy = std::uint32_t(wrap(cy, py));
            // The wrapped cell feeds the hash but the unwrapped one places the point, so distances
            // stay right across the seam, and r.px and r.py may lie outside the period. A jitter
            // of 1 spreads the point over its whole cell; 0 pins it to the centre.
            const float ox = float(cx) + 0.5f + (hash01(wx, wy, seed) - 0.5f) * jitter;
            const float oy = float(cy) + 0.5f + (hash01(wx, wy, seed + 7u) - 0.5f) * jitter;
            const float d = std::hypot(x - ox, y - oy);
            if (d < r.f1) {
                // The old nearest point becomes the second nearest, so it must be saved before f1
                // is overwritten.
                r.f2 = r.f1;
                r.f1 = d;
                r.id = hash(wx, wy, seed + 13u);
                r.px = ox;
                r.py = oy;
            } else if (d < r.f2) {
                r.f2 = d;
            }
        }
    return r;
}

} // namespace assetgen
