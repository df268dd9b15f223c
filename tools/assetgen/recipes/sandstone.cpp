// The pyramid's stone: courses of sandstone blocks with staggered joints,
// weathered. The four faces share this one picture, repeated twice each
// way, with no lighting of their own, so the light is baked into every
// block: bright along its top edge, falling off down its face. The apex is
// at t = 0, the top of the picture, so the sun lights the blocks' upper
// edges there.
#include "recipes/sink.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int stone_side = 512;
constexpr int courses = 8;

struct block_hit {
    float dx, dy;       // distance to the block's nearest side and top/bottom, pixels
    float from_top;     // 0 at the block's top edge, 1 at its bottom
    std::uint32_t id;   // which block
};

// Course k holds n blocks whose joints sit at random places; the joints
// wrap around the picture's width so the rows tile.
block_hit find_block(float x, float y)
{
    const float course_h = float(stone_side) / float(courses);
    const int k = std::min(courses - 1, int(y / course_h));
    const float y_in = y - float(k) * course_h;
    const int n = 4 + int(hash(std::uint32_t(k), 0u, 71u) % 3u);
    const float offset = hash01(std::uint32_t(k), 1u, 71u) * float(stone_side);
    // Joints: equal spacing, each moved by up to 15 % of a block.
    const float spacing = float(stone_side) / float(n);
    const float xs = std::fmod(x - offset + float(stone_side) * 2.0f, float(stone_side));
    int j = int(xs / spacing);
    auto joint = [&](int i) {
        const int w = ((i % n) + n) % n;
        return float(i) * spacing + (hash01(std::uint32_t(k), std::uint32_t(w) + 2u, 71u) - 0.5f) * spacing * 0.3f;
    };
    while (xs < joint(j)) --j;
    while (xs >= joint(j + 1)) ++j;
    const float dx = std::min(xs - joint(j), joint(j + 1) - xs);
    const float dy = std::min(y_in, course_h - y_in);
    const std::uint32_t id = hash(std::uint32_t(k), std::uint32_t(((j % n) + n) % n), 72u);
    return {dx, dy, y_in / course_h, id};
}

} // namespace

void make_sandstone(asset_sink& out)
{
    const image img = make_image(stone_side, stone_side, [](float u, float v) {
        const float x = u * float(stone_side), y = v * float(stone_side);
        const block_hit b = find_block(x, y);
        const float tone = float(b.id % 1000u) / 1000.0f;
        const rgb base = mix(rgb{0.80f, 0.62f, 0.40f}, rgb{0.88f, 0.74f, 0.52f}, tone);
        const float grain = fbm(u, v, 32, 32, 3, 0.5f, 73u);
        const float weather = fbm(u, v, 6, 6, 5, 0.55f, 74u);
        const float pits = smoothstep(0.32f, 0.45f, fbm(u, v, 24, 24, 2, 0.5f, 75u));
        // Weathering eats the blocks' edges unevenly: the joints open up
        // where this noise is high, most at the corners.
        const float wear = 0.5f + fbm(u, v, 16, 16, 3, 0.5f, 76u);
        const float edge = std::min(b.dx, b.dy) - 0.35f * std::max(0.0f, 6.0f - std::max(b.dx, b.dy));
        const float joint = smoothstep(1.0f + 2.0f * wear, 3.5f + 3.5f * wear, edge);
        // The sun is high: each block is brightest along its sunlit top
        // edge and falls off down its face into the shade of its foot, where
        // it meets the course below.
        const float falloff = 1.14f - 0.42f * std::pow(b.from_top, 1.2f);
        const float lip = (1.0f - smoothstep(0.0f, 0.10f, b.from_top)) * 0.16f;
        const float foot = smoothstep(0.78f, 1.0f, b.from_top) * 0.20f;
        // Stains run down from the top of each course, in streaks.
        const float streak = smoothstep(0.08f, 0.38f, fbm(u, v, 20, 3, 3, 0.45f, 77u)) * (1.0f - b.from_top * 0.5f);
        float shade = (0.80f + grain * 0.35f + weather * 0.45f - pits * 0.18f) * falloff + lip - foot - streak * 0.2f;
        shade *= 0.42f + 0.58f * joint;
        rgb c = base * shade;
        // Sand blown onto the ledges: each course steps out from the one
        // above, and the sand lies along its top, in the bed joint.
        const float ledge = 1.0f - smoothstep(0.02f, 0.07f, b.from_top);
        const float drift = smoothstep(-0.1f, 0.2f, fbm(u, v, 12, 8, 3, 0.5f, 78u));
        c = mix(c, rgb{0.90f, 0.74f, 0.50f} * (0.9f + grain * 0.3f), (1.0f - joint) * ledge * drift * 0.85f);
        return c;
    });
    out.png("mappyra.png", tone_map(img));
}

} // namespace assetgen
