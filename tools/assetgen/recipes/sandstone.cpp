// The pyramid's stone: courses of sandstone blocks with staggered joints.
// The faces repeat it twice each way, so it tiles; the apex is at t = 0,
// the top of the picture, so the sun lights the blocks' upper edges there.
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
        // Rounded block edges: darker joints, a sunlit top lip, a shaded foot.
        const float joint = smoothstep(1.5f, 5.0f, std::min(b.dx, b.dy));
        const float lip = (1.0f - smoothstep(0.0f, 0.10f, b.from_top)) * 0.18f;
        const float foot = smoothstep(0.80f, 1.0f, b.from_top) * 0.22f;
        float shade = 0.82f + grain * 0.35f + weather * 0.45f + lip - foot - pits * 0.18f;
        shade *= 0.35f + 0.65f * joint;
        return base * shade;
    });
    out.png("mappyra.png", tone_map(img));
}

} // namespace assetgen
