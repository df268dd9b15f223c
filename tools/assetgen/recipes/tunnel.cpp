// The finale's tunnel wall: a lattice of woven roots with light running in
// its veins. It tiles both ways (once around each sector, four times along
// the tube). Its twin is loaded and never drawn; it gets the same recipe
// in a cold palette, at a quarter of the size.
#include "recipes/sink.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int wall_side = 512;

struct palette {
    rgb wood_dark, wood_light, vein;
};

image roots(std::uint32_t seed, const palette& p)
{
    const field vein = make_field(wall_side, wall_side, [&](float u, float v) {
        const float wu = u + 0.05f * fbm(u, v, 3, 3, 3, 0.5f, seed + 1u);
        const float wv = v + 0.05f * fbm(u, v, 3, 3, 3, 0.5f, seed + 2u);
        const cell_result c = cells(wu * 5.0f, wv * 5.0f, 5, 5, seed + 3u, 0.9f);
        return 1.0f - smoothstep(0.0f, 0.09f, c.f2 - c.f1);
    });
    const field glow = blur(vein, 9, true);
    const image img = make_image(wall_side, wall_side, [&](float u, float v) {
        const int x = std::min(wall_side - 1, int(u * float(wall_side))), y = std::min(wall_side - 1, int(v * float(wall_side)));
        // Wood fibres run along the tube (t), twisted a little.
        const float fibre = fbm(u + 0.1f * fbm(u, v, 2, 2, 2, 0.5f, seed + 4u), v, 24, 3, 4, 0.55f, seed + 5u);
        const float knots = smoothstep(0.2f, 0.4f, fbm(u, v, 6, 6, 3, 0.5f, seed + 6u));
        rgb c = mix(p.wood_dark, p.wood_light, clamp01(0.5f + fibre * 1.6f - knots * 0.4f));
        const float vn = vein.at(x, y), gl = glow.at(x, y);
        c = c * (1.0f - vn * 0.7f) + p.vein * (vn * 0.9f + gl * 0.8f);
        return c;
    });
    return tone_map(img);
}

} // namespace

void make_tunnel_walls(asset_sink& out)
{
    out.png("data/maparbre1.png", roots(120u, {{0.10f, 0.07f, 0.04f}, {0.42f, 0.32f, 0.18f}, {1.00f, 0.72f, 0.30f}}));
    // The twin at a quarter of the side: the finale's load need not pay for
    // a picture that is never drawn.
    const image twin = roots(130u, {{0.04f, 0.06f, 0.09f}, {0.20f, 0.30f, 0.38f}, {0.40f, 0.85f, 1.00f}});
    out.png("data/maparbre2.png", resize(twin, wall_side / 4, wall_side / 4));
}

} // namespace assetgen
