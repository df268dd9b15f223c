// The desert floor under the pyramid: 128 x 128 units in one picture, seen
// mipmapped from a few units to a hundred away. Dunes and wind ripples for
// the distance, a paved court and a causeway around the pyramid's foot
// (the picture's centre, two units a side) for the close view. The sky
// wall stands 16 units out, so the detail stays inside that circle. The
// sun on the wall lights the dunes and casts the pyramid's shadow here:
// the camera circles and the ground stays, so the shadow holds.
#include "recipes/desert_sun.h"
#include "recipes/sink.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int ground_side = 2048;
constexpr float units = 128.0f;  // the picture's side in world units

// Dune height: broad swells, no detail (the ripples carry that).
float dune(float u, float v) { return fbm(u, v, 4, 4, 4, 0.5f, 81u) + 0.3f * fbm(u, v, 12, 12, 2, 0.5f, 82u); }

// Paving: slabs of 1.1 x 0.75 units in a court of 10 units square, and
// a causeway 3 units wide running out along +z. Returns slab coverage and
// the slab's id; the sand drifts over the court's rim.
float paving(float wx, float wz, float drift, std::uint32_t& id, float& joint)
{
    const bool court = std::fabs(wx) < 5.0f && std::fabs(wz) < 5.0f;
    const bool causeway = std::fabs(wx) < 1.5f && wz > 0.0f && wz < 15.0f;
    if (!court && !causeway) {
        joint = 1.0f;
        return 0.0f;
    }
    // Courses of slabs 1 unit deep, each course's joints shifted.
    const float slab = 0.75f;
    const float sz = wz / slab + 100.0f;
    const float course = std::floor(sz);
    const float sx = wx / (slab * 1.5f) + 100.0f + hash01(std::uint32_t(course), 0u, 88u);
    const float fx = sx - std::floor(sx), fz = sz - course;
    id = hash(std::uint32_t(sx), std::uint32_t(sz), 83u);
    const float edge = std::min(std::min(fx, 1.0f - fx), std::min(fz, 1.0f - fz)) * slab;
    joint = smoothstep(0.0f, 0.07f, edge);
    // Further from the centre the sand has buried more of the stones.
    const float r = std::max(std::fabs(wx), std::fabs(wz));
    const float buried = smoothstep(3.8f, 4.2f, r + drift * 3.0f) + (causeway && !court ? smoothstep(10.0f, 10.6f, wz + drift * 8.0f) : 0.0f);
    return clamp01(1.0f - buried);
}

// The pyramid (base half-width 2, apex 3 high) in the sun: how much of the
// sun a ground point (wx, wz) sees, 0 in the shadow's core. The ray towards
// the sun is at height y over (wx, wz) + y * run; it passes through the
// pyramid where its Chebyshev distance from the axis is below the section's
// half-width 2 (1 - y / 3). The smallest margin along the ray measures how
// deep in the shadow the point lies, and the penumbra widens with the
// distance to the edge that casts it (the sun is about 5 degrees wide).
float sunlight(float wx, float wz, const sun_bearing& sun)
{
    const float run_x = sun.x / sun.tan_elevation, run_z = sun.z / sun.tan_elevation;
    const float reach = 3.0f * std::hypot(run_x, run_z) + 3.0f;
    if (std::hypot(wx, wz) > reach)
        return 1.0f;
    float margin = 1e9f, height = 0.0f;
    for (int k = 0; k <= 96; ++k) {
        const float y = 3.0f * float(k) / 96.0f;
        const float cx = wx + y * run_x, cz = wz + y * run_z;
        const float m = std::max(std::fabs(cx), std::fabs(cz)) - 2.0f * (1.0f - y / 3.0f);
        if (m < margin) {
            margin = m;
            height = y;
        }
    }
    const float distance = height * std::sqrt(1.0f + 1.0f / (sun.tan_elevation * sun.tan_elevation));
    const float soft = 0.03f + 0.045f * distance;
    return smoothstep(-soft, soft, margin);
}

} // namespace

void make_ground(asset_sink& out)
{
    // The broad shapes, made at a quarter of the size and sampled smoothly.
    const field dunes = make_field(ground_side / 4, ground_side / 4, dune);
    const field drifts = make_field(ground_side / 4, ground_side / 4, [](float u, float v) { return fbm(u, v, 64, 64, 2, 0.5f, 86u); });
    const float step = 4.0f / float(ground_side);
    const sun_bearing sun = desert_sun();
    const image img = make_image(ground_side, ground_side, [&](float u, float v) {
        const float wx = (u - 0.5f) * units, wz = (v - 0.5f) * units;
        // Light the dune slopes by their gradient: those facing the sun (u
        // runs along x and v along z) are brighter.
        const float h = sample(dunes, u, v, true);
        const float hx = sample(dunes, u + step, v, true) - h, hz = sample(dunes, u, v + step, true) - h;
        const float slope_light = clamp01(0.62f - (hx * sun.x + hz * sun.z) * 85.0f);
        // Wind ripples across the dunes, bent by the dunes themselves.
        const float ripple_phase = (u * 0.8f + v * 0.6f) * 900.0f + h * 40.0f + fbm(u, v, 16, 16, 2, 0.5f, 84u) * 18.0f;
        const float ripple = 0.5f + 0.5f * std::sin(ripple_phase);
        const float grain = fbm_value(u, v, 512, 512, 2, 0.5f, 85u);
        const float drift = sample(drifts, u, v, true);
        rgb sand = mix(rgb{0.74f, 0.55f, 0.33f}, rgb{0.93f, 0.78f, 0.55f}, slope_light);
        sand = sand * (0.88f + 0.10f * ripple + 0.10f * grain);
        // Scattered dark pebbles.
        const cell_result pebble = cells(u * 300.0f, v * 300.0f, 300, 300, 87u, 0.8f);
        const float stone = (pebble.id % 7u == 0u) ? 1.0f - smoothstep(0.05f, 0.12f, pebble.f1) : 0.0f;
        sand = mix(sand, rgb{0.42f, 0.33f, 0.24f}, stone * 0.8f);

        std::uint32_t id = 0;
        float joint = 1.0f;
        const float paved = paving(wx, wz, drift, id, joint);
        const float tone = float(id % 997u) / 997.0f;
        const rgb slab = mix(rgb{0.70f, 0.62f, 0.50f}, rgb{0.84f, 0.76f, 0.62f}, tone) * (0.9f + 0.2f * grain) * (0.72f + 0.28f * joint);
        rgb c = mix(sand, slab, paved);
        // The pyramid's shadow, lit by the blue sky alone, and the dimmer
        // sand that crowds its foot.
        const float lit = sunlight(wx, wz, sun);
        c = c * mix(rgb{0.42f, 0.46f, 0.60f}, rgb{1.0f, 1.0f, 1.0f}, lit);
        const float foot = std::max(std::fabs(wx), std::fabs(wz)) - 2.0f;
        c = c * (1.0f - 0.22f * std::exp(-std::max(foot, 0.0f) / 0.35f));
        return c;
    });
    out.png("mapsol.png", img);
}

} // namespace assetgen
