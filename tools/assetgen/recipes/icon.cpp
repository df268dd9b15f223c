// The desktop's icon: the demo in one round badge on a transparent ground.
// The opening's sky and sea at dusk, the pyramid standing on the horizon,
// the finale's star flare above it, and a light rim that holds the badge
// apart from dark panels. Each size is drawn on its own pixel grid with its
// edges one pixel soft, so the small sizes stay sharp instead of being
// shrunk from the large one; the flare and the rim never get thinner than
// a pixel.
#include "recipes/sink.h"
#include "toolbox/filters.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The hicolor theme's sizes, from menus to large launchers.
constexpr int icon_sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

constexpr float badge_radius = 0.47f;
constexpr float horizon = 0.63f;
struct point {
    float x, y;
};
// The pyramid's two faces meet on the edge that faces the viewer.
constexpr point apex = {0.43f, 0.33f}, base_left = {0.17f, horizon}, base_front = {0.51f, horizon},
                base_right = {0.71f, horizon};
constexpr point star = {0.70f, 0.25f};

// Distance past the nearest edge of triangle abc, negative inside: exact
// along the edges, which is all the soft edge needs.
float triangle_distance(point p, point a, point b, point c)
{
    const point corners[3] = {a, b, c};
    float d = -1e9f;
    for (int i = 0; i < 3; ++i) {
        const point e0 = corners[i], e1 = corners[(i + 1) % 3], other = corners[(i + 2) % 3];
        float nx = e1.y - e0.y, ny = e0.x - e1.x;
        const float len = std::hypot(nx, ny);
        nx /= len;
        ny /= len;
        // Outward: away from the corner off this edge.
        if ((other.x - e0.x) * nx + (other.y - e0.y) * ny > 0.0f) {
            nx = -nx;
            ny = -ny;
        }
        d = std::max(d, (p.x - e0.x) * nx + (p.y - e0.y) * ny);
    }
    return d;
}

rgb sky(float v)
{
    return ramp({{0.03f, {0.06f, 0.06f, 0.22f}}, {0.35f, {0.36f, 0.22f, 0.46f}}, {horizon, {0.99f, 0.63f, 0.32f}}}, v);
}

rgb sea(float u, float v)
{
    const rgb deep = ramp({{horizon, {0.22f, 0.22f, 0.40f}}, {0.97f, {0.02f, 0.06f, 0.17f}}}, v);
    // The flare's light on the water, narrowing towards the horizon.
    const float depth = clamp01((v - horizon) / (1.0f - horizon));
    const float glint = std::exp(-std::pow((u - star.x) / (0.03f + 0.06f * depth), 2.0f)) * (1.0f - depth) * 0.55f;
    return deep + rgb{1.0f, 0.80f, 0.55f} * glint;
}

// The flare's light at distance (dx, dy) from its centre: a core and four
// rays, each at least a pixel wide.
float flare(float dx, float dy, float pixel)
{
    const float core_r = std::max(0.035f, 1.0f * pixel), ray_w = std::max(0.010f, 0.5f * pixel);
    const float core = std::exp(-(dx * dx + dy * dy) / (core_r * core_r));
    const float across = std::exp(-(dy * dy) / (ray_w * ray_w) - std::fabs(dx) / 0.09f);
    const float down = std::exp(-(dx * dx) / (ray_w * ray_w) - std::fabs(dy) / 0.07f);
    return core + 0.85f * std::max(across, down);
}

void draw(int side, image& colour, field& alpha)
{
    const float pixel = 1.0f / float(side);
    const float rim_w = std::max(0.025f, pixel);
    colour = make_image(side, side, [&](float u, float v) {
        const point p = {u, v};
        // The horizon soft over a pixel, then the faces standing on it.
        rgb c = mix(sky(v), sea(u, v), coverage(horizon - v, pixel));
        const float lit = coverage(triangle_distance(p, apex, base_left, base_front), pixel);
        const float shade = coverage(triangle_distance(p, apex, base_front, base_right), pixel);
        c = mix(c, {0.97f, 0.78f, 0.47f}, lit);
        c = mix(c, {0.60f, 0.40f, 0.27f}, shade);
        c = c + rgb{1.0f, 0.95f, 0.82f} * flare(u - star.x, v - star.y, pixel);
        c = {clamp01(c.r), clamp01(c.g), clamp01(c.b)};
        const float r = std::hypot(u - 0.5f, v - 0.5f);
        // The rim runs on past the badge's edge, so that the soft edge is
        // all rim colour and only its alpha fades.
        const float rim = coverage(badge_radius - rim_w - r, pixel);
        return mix(c, {0.98f, 0.87f, 0.62f}, rim);
    });
    alpha = make_field(side, side, [&](float u, float v) { return coverage(std::hypot(u - 0.5f, v - 0.5f) - badge_radius, pixel); });
}

} // namespace

void make_icon(asset_sink& out)
{
    for (const int side : icon_sizes) {
        image colour;
        field alpha;
        draw(side, colour, alpha);
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        out.png("icons/hicolor/" + size + "/apps/quiradel.png", colour, alpha);
    }
}

} // namespace assetgen
