// The sky wall around the pyramid: a panorama that wraps once around the
// cylinder (s from 0 to 1) without a seam, everything periodic in s. Its
// t = 0 lies at the wall's foot, so the horizon is the file's first row:
// the picture is stored upside down. The lowest 15 % is the wall's half
// transparent band: far dunes and mountains in the haze, fading into the
// colour of the sand at the very foot.
#include "recipes/desert_sun.h"
#include "recipes/sink.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int wall_w = 2048, wall_h = 512;

// A periodic height line: fractal noise sampled along one row.
float skyline(float s, int cells_, std::uint32_t seed) { return fbm(s, 0.37f, cells_, 1, 5, 0.55f, seed); }

// Distance between two places on the wrapped s axis.
float wrapped_gap(float a, float b)
{
    const float d = std::fabs(a - b);
    return std::min(d, 1.0f - d);
}

} // namespace

void make_sky_wall(asset_sink& out)
{
    const float sun_s = sun_wall_s, sun_t = sun_wall_t;  // t: height above the foot, 0 to 1
    const image img = make_image(wall_w, wall_h, [&](float s, float v) {
        const float t = 1.0f - v;  // upright picture: the top row is the wall's top
        // Sky: pale gold at the horizon through clear blue to a deep zenith.
        rgb sky = ramp({{0.10f, {0.98f, 0.86f, 0.66f}}, {0.30f, {0.72f, 0.80f, 0.90f}}, {0.60f, {0.36f, 0.58f, 0.88f}}, {1.00f, {0.12f, 0.26f, 0.62f}}}, t);
        // The sun and its glow, round on the wall (s is about 6.3 times t's scale).
        const float ds = wrapped_gap(s, sun_s) * 6.28f, dt = t - sun_t;
        const float d = std::sqrt(ds * ds + dt * dt);
        sky = sky + rgb{1.0f, 0.85f, 0.6f} * (0.55f * std::exp(-d * 5.0f) + 0.35f * std::exp(-d * 18.0f));
        sky = sky + rgb{2.0f, 2.0f, 2.0f} * (1.0f - smoothstep(0.035f, 0.045f, d));
        // Thin high cirrus, streaked along s.
        const float cirrus = smoothstep(0.05f, 0.35f, fbm(s, t, 4, 5, 5, 0.55f, 91u) + 0.15f * fbm(s, t, 32, 8, 2, 0.5f, 92u));
        sky = mix(sky, rgb{1.0f, 0.97f, 0.93f}, cirrus * smoothstep(0.2f, 0.5f, t) * 0.55f);

        // Mountains far off, blue in the haze; dunes nearer, warm.
        const float far_line = 0.115f + 0.06f * skyline(s, 5, 93u);
        const float near_line = 0.060f + 0.035f * skyline(s, 9, 94u);
        const float aa = 1.5f / float(wall_h);
        const float far_cover = coverage(t - far_line, aa);
        const float near_cover = coverage(t - near_line, aa);
        const rgb far_rock = mix(rgb{0.66f, 0.64f, 0.72f}, rgb{0.86f, 0.78f, 0.72f}, clamp01((far_line - t) / 0.06f));
        // Dunes: lit crests, their feet in the haze.
        const float below_crest = clamp01((near_line - t) / 0.05f);
        const float ripples = 0.5f + 0.5f * fbm(s, t, 48, 6, 2, 0.5f, 95u);
        const rgb dunes = mix(rgb{0.97f, 0.82f, 0.60f}, rgb{0.80f, 0.60f, 0.40f}, below_crest) * (0.93f + 0.1f * ripples);
        rgb c = mix(sky, far_rock, far_cover);
        c = mix(c, dunes, near_cover);
        // At the foot the wall takes the ground's colour.
        c = mix(c, rgb{0.84f, 0.66f, 0.44f}, 1.0f - smoothstep(0.0f, 0.03f, t));
        return c;
    });
    out.png("mapciel.png", tone_map(img), true);
}

} // namespace assetgen
