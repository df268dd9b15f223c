// The opening's sky: a dawn cloud deck and a veil of mist. Both tile and
// drift overhead, both are added onto black.
#include "recipes/sink.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int sky_side = 512;

} // namespace

// Clouds: a thresholded fractal gives the billows; the noise of a nearby
// point, a little towards the light, gives their lit and shaded sides. Under
// them the sky's own colour, a deep dawn blue.
void make_clouds(asset_sink& out)
{
    auto warp = [](float u, float v, float& wu, float& wv) {
        wu = u + 0.08f * fbm(u, v, 2, 2, 3, 0.5f, 41u);
        wv = v + 0.08f * fbm(u, v, 2, 2, 3, 0.5f, 42u);
    };
    // Light comes from the broad shape only (three octaves), so the lit
    // sides are smooth while the billows keep their detail.
    auto broad = [&](float u, float v) {
        float wu, wv;
        warp(u, v, wu, wv);
        return fbm(wu, wv, 3, 3, 3, 0.52f, 43u);
    };
    const image img = make_image(sky_side, sky_side, [&](float u, float v) {
        float wu, wv;
        warp(u, v, wu, wv);
        const float d = fbm(wu, wv, 3, 3, 6, 0.52f, 43u);
        const float cover = smoothstep(-0.05f, 0.22f, d);
        const float thick = smoothstep(0.0f, 0.45f, d);
        const float lit = clamp01(0.5f + (broad(u, v) - broad(u - 0.02f, v - 0.02f)) * 7.0f);
        const rgb sky = mix(rgb{0.07f, 0.10f, 0.27f}, rgb{0.16f, 0.16f, 0.36f}, clamp01(0.5f + d));
        const rgb shade = {0.34f, 0.32f, 0.52f};
        const rgb light = {1.00f, 0.80f, 0.62f};
        const rgb cloud = mix(shade, light, lit) * (0.7f + 0.5f * thick);
        return mix(sky, cloud, cover);
    });
    out.png("mapnuage.png", tone_map(img));
}

// Mist: broad soft wisps, stretched along s, pale and cool.
void make_mist(asset_sink& out)
{
    const image img = make_image(sky_side, sky_side, [](float u, float v) {
        const float wv = v + 0.12f * fbm(u, v, 2, 2, 2, 0.5f, 51u);
        const float w = fbm(u, wv, 2, 4, 5, 0.55f, 52u);
        const float wisp = std::pow(smoothstep(-0.15f, 0.35f, w), 1.6f);
        const float fine = 0.75f + 0.5f * fbm_value(u, v, 8, 16, 3, 0.5f, 53u);
        return mix(rgb{0.20f, 0.24f, 0.36f}, rgb{0.85f, 0.82f, 0.92f}, wisp) * (wisp * fine);
    });
    out.png("mapbrume2.png", img);
}

} // namespace assetgen
