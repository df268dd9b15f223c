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
    auto density = [](float u, float v) {
        const float wu = u + 0.08f * fbm(u, v, 2, 2, 3, 0.5f, 41u);
        const float wv = v + 0.08f * fbm(u, v, 2, 2, 3, 0.5f, 42u);
        return fbm(wu, wv, 3, 3, 6, 0.52f, 43u);
    };
    const image img = make_image(sky_side, sky_side, [&](float u, float v) {
        const float d = density(u, v);
        const float cover = smoothstep(-0.06f, 0.20f, d);
        const float lit = clamp01((d - density(u - 0.012f, v - 0.012f)) * 9.0f + 0.5f);
        const rgb sky = mix(rgb{0.10f, 0.14f, 0.34f}, rgb{0.22f, 0.18f, 0.42f}, clamp01(0.5f + d));
        const rgb shade = {0.46f, 0.38f, 0.62f};
        const rgb light = {1.00f, 0.78f, 0.58f};
        const rgb cloud = mix(shade, light, lit) * (0.75f + 0.6f * smoothstep(0.0f, 0.45f, d));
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
