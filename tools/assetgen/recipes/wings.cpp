// The flare's wings: a dragonfly's pair, fore and hind wing in one picture.
// The quad is 0.2 x 0.35 units; its s = 1 side is the inner edge, where
// the wing grows from the emitter (0.12 units above the quad's foot), and
// t = 0 is its lower edge, so the picture is stored upside down. The wing
// is added (one, one) after its mask has darkened what lies behind it.
#include "recipes/sink.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int wing_w = 256, wing_h = 512;
constexpr float quad_w = 0.2f, quad_h = 0.35f;

struct point {
    float x, y;
};

// One wing: a quadratic curve from the root to the tip, and the widest
// half-width of the membrane around it (world units, y down).
struct lobe {
    point root, control, tip;
    float width;
};

const lobe fore = {{0.200f, 0.205f}, {0.085f, 0.170f}, {0.015f, 0.025f}, 0.034f};
const lobe hind = {{0.200f, 0.232f}, {0.110f, 0.300f}, {0.050f, 0.330f}, 0.020f};

point bezier(const lobe& l, float t)
{
    const float a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
    return {a * l.root.x + b * l.control.x + c * l.tip.x, a * l.root.y + b * l.control.y + c * l.tip.y};
}

struct lobe_hit {
    float cover, along, across;  // across: -1 to 1 over the membrane
};

lobe_hit hit(const lobe& l, float x, float y)
{
    float best = 1e9f, best_t = 0.0f;
    for (int i = 0; i <= 96; ++i) {
        const float t = float(i) / 96.0f;
        const point p = bezier(l, t);
        const float d = std::hypot(x - p.x, y - p.y);
        if (d < best) {
            best = d;
            best_t = t;
        }
    }
    // Narrow at the root, full in the middle, round at the tip.
    const float profile = l.width * (0.18f + 0.82f * std::sin(3.14159265f * std::pow(best_t, 0.75f) * 0.92f + 0.12f));
    const float pixel = quad_w / float(wing_w);
    return {coverage(best - profile, pixel * 1.5f), best_t, best / std::max(profile, 1e-4f)};
}

struct wing_picture {
    image light;
    field cover;
};

wing_picture paint_wing()
{
    wing_picture out{image(wing_w, wing_h), field(wing_w, wing_h)};
    for (int py = 0; py < wing_h; ++py)
        for (int px = 0; px < wing_w; ++px) {
            const float x = (float(px) + 0.5f) / float(wing_w) * quad_w;
            const float y = (float(py) + 0.5f) / float(wing_h) * quad_h;
            const lobe_hit a = hit(fore, x, y), b = hit(hind, x, y);
            const lobe_hit& h = a.cover >= b.cover ? a : b;
            if (h.cover <= 0.0f)
                continue;
            // Veins: long ones along the wing, cross veins between them.
            const float longitudinal = std::pow(std::fabs(std::cos(h.across * 3.14159265f * 2.5f)), 40.0f) * 0.8f;
            const float cross = std::pow(std::fabs(std::cos(h.along * 3.14159265f * 11.0f + h.across * 1.7f)), 60.0f) * 0.35f;
            const float rim = smoothstep(0.75f, 1.0f, h.across);
            const float vein = std::max(std::max(longitudinal, cross), rim);
            // Iridescence: cyan at the root through violet to rose at the tip.
            const rgb hue = ramp({{0.0f, {0.35f, 0.95f, 1.0f}}, {0.55f, {0.65f, 0.55f, 1.0f}}, {1.0f, {1.0f, 0.55f, 0.75f}}}, h.along + 0.15f * h.across);
            const float shimmer = 0.8f + 0.4f * fbm(x * 20.0f, y * 20.0f, 4, 4, 3, 0.5f, 140u);
            // The membrane glows most near the root, where the emitter's light is.
            const float glow = 0.30f + 0.35f * (1.0f - h.along);
            out.light.at(px, py) = (hue * (glow * shimmer) + rgb{0.9f, 0.95f, 1.0f} * (vein * 0.6f)) * h.cover;
            out.cover.at(px, py) = h.cover;
        }
    return out;
}

} // namespace

void make_wings(asset_sink& out)
{
    const wing_picture wing = paint_wing();
    image mask(wing_w, wing_h);
    for (std::size_t i = 0; i < mask.px.size(); ++i) {
        const float k = 1.0f - 0.85f * wing.cover.v[i];
        mask.px[i] = {k, k, k};
    }
    out.png("data/aile.png", tone_map(wing.light), true);
    out.png("data/aile_mask.png", mask, true);
}

} // namespace assetgen
