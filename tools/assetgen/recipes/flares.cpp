// The finale's lights: the emitter's glow, its outer flare, its mask and
// the spark. The glow, the flare and the spark are added, so they are
// light on black and fade to black before their edges (the quads repeat
// their textures); the mask multiplies, white where the screen stays.
#include "recipes/sink.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Radius from the picture's centre, 0 at the centre and 1 at the middle of
// an edge.
float radius(float u, float v) { return std::hypot(u - 0.5f, v - 0.5f) * 2.0f; }
float angle(float u, float v) { return std::atan2(v - 0.5f, u - 0.5f); }
// 1 inside, falling smoothly to 0 at the edge of the inscribed circle.
float edge_fade(float r) { return 1.0f - smoothstep(0.75f, 0.98f, r); }

// Glow: a white-hot core in a warm halo.
rgb glow(float u, float v)
{
    const float r = radius(u, v);
    const float core = std::exp(-r * r * 60.0f), halo = std::exp(-r * 5.5f);
    return (rgb{1.0f, 1.0f, 1.0f} * core + rgb{1.0f, 0.72f, 0.40f} * (halo * 0.9f)) * edge_fade(r);
}

} // namespace

void make_flares(asset_sink& out)
{
    out.png("data/flare.png", make_image(256, 256, glow));
    // Outer flare: drawn at a tenth of its brightness, so it is bright: a
    // star of eight rays of two lengths and a faint ring.
    out.png("data/flare2.png", tone_map(make_image(256, 256, [](float u, float v) {
        const float r = radius(u, v), a = angle(u, v);
        const float long_rays = std::pow(std::fabs(std::cos(a * 2.0f)), 60.0f) * std::exp(-r * 2.2f);
        const float short_rays = std::pow(std::fabs(std::cos(a * 2.0f + 0.785398f)), 40.0f) * std::exp(-r * 4.5f);
        const float ring = std::exp(-std::pow((r - 0.62f) / 0.05f, 2.0f)) * 0.35f;
        const float halo = std::exp(-r * 3.0f) * 0.8f;
        const rgb c = rgb{1.0f, 0.95f, 0.85f} * (long_rays * 1.6f + short_rays) + rgb{0.55f, 0.75f, 1.0f} * ring + rgb{1.0f, 0.80f, 0.55f} * halo;
        return c * edge_fade(r);
    })));
    // Mask: the glow's negative, drawn on the same square as the glow at
    // its smallest. Screen x (1 - glow) + glow never falls below the
    // screen, so the mask darkens nothing that the glow does not fill
    // again (no dark ring on the white fog); its black is the glow's core.
    // The glow's weakest channel sets it, so no channel dips.
    out.png("data/flare_mask.png", make_image(256, 256, [](float u, float v) {
        const rgb g = glow(u, v);
        const float k = clamp01(1.0f - std::min({g.r, g.g, g.b}));
        return rgb{k, k, k};
    }));
    // Spark: a soft round dot, white, tinted by the spark's own colour.
    out.png("data/flare3.png", make_image(64, 64, [](float u, float v) {
        const float r = radius(u, v);
        const float k = (std::exp(-r * r * 9.0f) + 0.5f * std::exp(-r * r * 40.0f)) * edge_fade(r);
        return rgb{k, k, k};
    }));
}

} // namespace assetgen
