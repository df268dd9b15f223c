// Noise generators. Every one of them tiles: coordinates are in lattice
// cells, and the lattice repeats every `period` cells, so a picture that
// spans whole periods repeats without a seam.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

// 32-bit integer hash (an avalanche mix); the seed selects a family.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
// hash as a float in [0, 1).
float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed);

// Value noise: smooth (quintic) interpolation of random values at lattice
// points; range [0, 1].
float value_noise(float x, float y, int period_x, int period_y, std::uint32_t seed);

// Gradient (Perlin) noise: random unit gradients at the lattice points,
// n = sum of w(dx) w(dy) (g . d); range about [-0.7, 0.7].
float perlin(float x, float y, int period_x, int period_y, std::uint32_t seed);

// Fractal sums: octave k samples at 2^k times the frequency and gain^k of
// the amplitude; the sum is divided by the total amplitude.
// (u, v) in picture units; the first octave has cells_x by cells_y cells.
float fbm(float u, float v, int cells_x, int cells_y, int octaves, float gain, std::uint32_t seed);  // perlin, about [-0.5, 0.5]
float fbm_value(float u, float v, int cells_x, int cells_y, int octaves, float gain, std::uint32_t seed);  // value, [0, 1]
// Ridged: (1 - |perlin|)^2 per octave, sharp crests; about [0, 1].
float ridged(float u, float v, int cells_x, int cells_y, int octaves, float gain, std::uint32_t seed);

// Cells (Worley): one jittered point per lattice cell; f1 and f2 are the
// distances to the nearest and second-nearest point, in cell units, and id
// is a hash of the nearest point's cell.
struct cell_result {
    float f1, f2;
    std::uint32_t id;
    float px, py;  // the nearest point, in cell units
};
cell_result cells(float x, float y, int period_x, int period_y, std::uint32_t seed, float jitter = 1.0f);

// Sparkle: sparse points of light, one jittered point per lattice cell,
// lit when a hash of its cell falls below chance(point) (the point in cell
// units), with a brightness of 0.4 to 1 and an elliptical Gaussian
// footprint exp(-(dx/rx)^2 - (dy/ry)^2), radii in cells (at most about
// 0.3, so that a footprint stays within the neighbouring cells). The
// brightest lit point near (x, y) wins.
template <class Chance>
float sparkle(float x, float y, int period_x, int period_y, std::uint32_t seed, float rx, float ry, Chance chance)
{
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    float best = 0.0f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int cx = xi + i, cy = yi + j;
            const auto wx = std::uint32_t(((cx % period_x) + period_x) % period_x);
            const auto wy = std::uint32_t(((cy % period_y) + period_y) % period_y);
            const float ox = float(cx) + 0.2f + 0.6f * hash01(wx, wy, seed);
            const float oy = float(cy) + 0.2f + 0.6f * hash01(wx, wy, seed + 7u);
            if (hash01(wx, wy, seed + 13u) >= chance(ox, oy))
                continue;
            const float dx = (x - ox) / rx, dy = (y - oy) / ry;
            const float lit = (0.4f + 0.6f * hash01(wx, wy, seed + 19u)) * std::exp(-(dx * dx + dy * dy));
            best = std::max(best, lit);
        }
    return best;
}

} // namespace assetgen
