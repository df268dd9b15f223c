// The forest by the sea at moonrise: one 2048 x 1536 picture (4 x 3 units
// of the scene) cut into twelve tiles, and the masks that let the sea show
// through it. The scene draws sea x mask + picture, so the picture carries
// the sky, the pines and the shore premultiplied, and is black where only
// the sea should be: the moon's glitter is the sea's own, and drifts with it.
//
// The sea's horizon lies 0.173 units above the grid's centre, so it crosses
// the second row of tiles at 680 pixels from the top. All eight upper tiles
// share one mask: below the horizon only the pine trunks stand in front of
// the sea there, and they stand at the same place in every tile. Above it
// (only sky behind them, where no mask matters) each trunk grows its own
// way: leaning, bending and thick or slender, so the four stand at uneven
// spacings and do not look like a colonnade. The foreground bank keeps to
// the third row, which has a mask per tile.
#include "recipes/sink.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

constexpr int tile = 512;
constexpr int pic_w = tile * 4, pic_h = tile * 3;
constexpr float horizon = (1.5f - 0.17271f) * float(tile);
constexpr float moon_x = 1024.0f, moon_y = 330.0f, moon_r = 46.0f;

// Each column's trunk above the horizon: how far its top leans from the
// shared foot, how much it bows on the way, and how much thicker or
// thinner it is.
struct trunk_shape {
    float lean, bow, thickness;
};
const trunk_shape trunk_shapes[4] = {
    {-150.0f, 40.0f, -8.0f},
    {70.0f, -45.0f, 12.0f},
    {-40.0f, -30.0f, -4.0f},
    {150.0f, -15.0f, 5.0f},
};

// 1 at the picture's top, 0 from just above the horizon down, where every
// trunk has the shared shape.
float own_way(float y) { return 1.0f - smoothstep(150.0f, horizon - 6.0f, y); }

// A trunk's centre and half width, in its tile's x, at the picture's y.
// column < 0 gives the shared shape, which every column has below the
// horizon.
void trunk_at(int column, float y, float& centre, float& half)
{
    centre = 256.0f + 7.0f * std::sin(y * 0.0041f);
    half = 22.0f + 12.0f * smoothstep(0.0f, 1024.0f, y);
    if (column < 0)
        return;
    const trunk_shape& t = trunk_shapes[column];
    const float w = own_way(y);
    centre += t.lean * w + t.bow * std::sin(3.14159265f * (1.0f - w)) * w;
    half += t.thickness * w;
}

float trunk_cover(int column, float lx, float y)
{
    float centre, half;
    trunk_at(column, y, centre, half);
    return coverage(std::fabs(lx - centre) - half, 1.5f);
}

// The foreground bank: its top edge, in the third row only, kept low (the
// screen ends 338 rows into that row) so that the sea shows down to the
// grass; a table by pixel column, since every grass blade asks for it.
float bank_top(float x)
{
    static const std::vector<float> table = [] {
        std::vector<float> t(pic_w + 1);
        for (int i = 0; i <= pic_w; ++i)
            t[std::size_t(i)] = 1262.0f + 56.0f * fbm(float(i) / float(pic_w), 0.5f, 5, 1, 4, 0.5f, 101u);
        return t;
    }();
    const float c = std::clamp(x, 0.0f, float(pic_w) - 0.001f);
    const int i = int(c);
    const float f = c - float(i);
    return table[std::size_t(i)] * (1.0f - f) + table[std::size_t(i) + 1] * f;
}

// In the third row the trunks widen into roots where they meet the bank.
float trunk_foot_cover(float x, float y)
{
    const int column = int(x) / tile;
    const float lx = x - float(column * tile);
    const float base = bank_top(float(column * tile) + 256.0f);
    const float flare = smoothstep(base - 110.0f, base + 20.0f, y);
    const float centre = 256.0f + 7.0f * std::sin(y * 0.0041f);
    const float half = 22.0f + 12.0f * smoothstep(0.0f, 1024.0f, y) + 46.0f * flare * flare;
    return coverage(std::fabs(lx - centre) - half, 1.5f);
}

// Grass on the bank: blades every five pixels, curved, rooted on the bank.
void grass(float x, float y, float& cover, float& tip)
{
    cover = 0.0f;
    tip = 0.0f;
    const int k0 = int(x / 5.0f) - 12, k1 = int(x / 5.0f) + 12;
    for (int k = k0; k <= k1; ++k) {
        const auto uk = std::uint32_t(k + 1000);
        const float rx = float(k) * 5.0f + hash01(uk, 0u, 102u) * 5.0f;
        // No blade may reach the second row, whose mask is shared.
        const float h = std::min(25.0f + 95.0f * std::pow(hash01(uk, 1u, 102u), 2.0f), bank_top(rx) - float(2 * tile) - 8.0f);
        const float lean = (hash01(uk, 2u, 102u) - 0.5f) * 0.9f * h;
        const float rise = bank_top(rx) + 6.0f - y;
        if (rise <= 0.0f || rise >= h)
            continue;
        const float t = rise / h;
        const float cx = rx + lean * t * t;
        const float half = 2.4f * (1.0f - t) + 0.35f;
        const float c = coverage(std::fabs(x - cx) - half, 1.2f);
        if (c > cover) {
            cover = c;
            tip = t;
        }
    }
}

rgb sky_colour(float x, float y)
{
    const float t = clamp01(y / horizon);
    rgb c = ramp({{0.0f, {0.010f, 0.015f, 0.050f}}, {0.6f, {0.050f, 0.080f, 0.190f}}, {0.92f, {0.180f, 0.230f, 0.380f}}, {1.0f, {0.300f, 0.320f, 0.430f}}}, t);
    const float dx = x - moon_x, dy = y - moon_y;
    const float d = std::sqrt(dx * dx + dy * dy);
    c = c + rgb{0.55f, 0.62f, 0.75f} * (0.35f * std::exp(-d / 90.0f) + 0.18f * std::exp(-d / 320.0f));
    // The moon: a pale disc with faint grey seas on it.
    const float disc = coverage(d - moon_r, 1.5f);
    const float maria = fbm(dx / 90.0f + 0.5f, dy / 90.0f + 0.5f, 3, 3, 3, 0.5f, 103u);
    c = mix(c, rgb{0.96f, 0.95f, 0.88f} * (0.95f - smoothstep(0.0f, 0.3f, maria) * 0.12f), disc);
    // Stars, fewer towards the glow of the horizon.
    const cell_result star = cells(x / 23.0f, y / 23.0f, 2048, 2048, 104u, 0.9f);
    if (star.id % 5u == 0u) {
        const float b = float(star.id % 1000u) / 1000.0f;
        c = c + rgb{0.8f, 0.85f, 1.0f} * ((1.0f - smoothstep(0.0f, 0.06f, star.f1)) * b * (1.0f - t) * (1.0f - disc));
    }
    // The far shore: low wooded hills along the horizon.
    const float hill = horizon - 8.0f - 34.0f * (0.5f + fbm(x / float(pic_w), 0.2f, 7, 1, 5, 0.55f, 105u));
    return mix(c, rgb{0.025f, 0.035f, 0.060f}, coverage(hill - y, 1.5f));
}

rgb bark(float x, float y, float lx, int column)
{
    float centre, half;
    trunk_at(column, y, centre, half);
    const float side = (lx - centre) / (half + 6.0f);  // -1 left edge, +1 right edge
    // The moon is in the middle of the picture: trunks catch it on the side
    // that faces it.
    const float towards = (x < moon_x ? side : -side);
    const float rim = smoothstep(0.35f, 0.95f, towards);
    const float streaks = fbm(lx / 60.0f + float(column), y / 400.0f, 4, 4, 4, 0.55f, 107u + std::uint32_t(column));
    const float light = 0.6f + streaks * 0.6f;
    return rgb{0.050f, 0.045f, 0.055f} * light + rgb{0.30f, 0.34f, 0.45f} * (rim * (0.5f + streaks));
}

// Pine boughs hanging into the top of the picture, moonlit on their lower
// edges; each column grows its own.
void canopy(float x, float y, float& cover, rgb& colour)
{
    const float u = x / float(pic_w), v = y / float(pic_h);
    const float n = fbm(u, v, 14, 10, 5, 0.55f, 108u) + 0.4f * fbm(u, v, 60, 40, 2, 0.5f, 109u);
    const int column = int(x) / tile;
    const float lx = x - float(column * tile);
    float top, half;
    trunk_at(column, y, top, half);
    const float near_trunk = std::exp(-std::pow((lx - top) / 150.0f, 2.0f));
    const float reach = 140.0f + 200.0f * near_trunk + 80.0f * hash01(std::uint32_t(column), 0u, 110u);
    const float density = (1.0f - smoothstep(reach * 0.4f, reach, y)) + n * 0.9f - 0.25f;
    cover = smoothstep(0.25f, 0.35f, density) * (1.0f - smoothstep(560.0f, 600.0f, y));
    // Moonlight catches the needles at the boughs' ragged lower edges.
    const float inner = smoothstep(0.35f, 0.7f, density);
    const float needles = 0.5f + 0.5f * fbm(u, v, 160, 120, 2, 0.5f, 112u);
    colour = rgb{0.010f, 0.018f, 0.020f} + rgb{0.10f, 0.15f, 0.19f} * ((1.0f - inner) * needles);
}

struct forest_layers {
    image picture;
    field sea_shows;  // 1 where the sea shows through, below the horizon
};

forest_layers paint_forest()
{
    forest_layers out{image(pic_w, pic_h), field(pic_w, pic_h, 1.0f)};
    for (int py = 0; py < pic_h; ++py) {
        const float y = float(py) + 0.5f;
        for (int px = 0; px < pic_w; ++px) {
            const float x = float(px) + 0.5f;
            const int column = px / tile;
            const float lx = x - float(column * tile);
            rgb c = y < horizon ? sky_colour(x, y) : rgb{0, 0, 0};
            // Trunks: the shared shape in the upper rows, with roots below.
            const float trunk = py < 2 * tile ? trunk_cover(column, lx, y) : trunk_foot_cover(x, y);
            c = mix(c, bark(x, y, lx, column), trunk);
            float leaves = 0.0f;
            rgb leaf_colour{0, 0, 0};
            if (py < 640)
                canopy(x, y, leaves, leaf_colour);
            c = mix(c, leaf_colour, leaves);
            float bank = 0.0f;
            if (py >= 2 * tile) {
                const float ground = coverage(bank_top(x) - y, 2.0f);
                float blade = 0.0f, tip = 0.0f;
                grass(x, y, blade, tip);
                const float soil = fbm(x / 400.0f, y / 400.0f, 4, 4, 4, 0.5f, 111u);
                const float below = y - bank_top(x);
                const rgb earth = rgb{0.022f, 0.034f, 0.030f} * (0.8f + soil) + rgb{0.07f, 0.09f, 0.10f} * std::exp(-below / 40.0f) * (0.6f + soil);
                const rgb blade_colour = mix(rgb{0.02f, 0.05f, 0.035f}, rgb{0.22f, 0.32f, 0.36f}, tip * tip);
                c = mix(c, earth, ground);
                c = mix(c, blade_colour, blade);
                bank = std::max(ground, blade);
            }
            out.picture.at(px, py) = c;
            if (y >= horizon)
                out.sea_shows.at(px, py) = (1.0f - trunk) * (1.0f - bank);
        }
    }
    return out;
}

image grey(const field& f)
{
    image out(f.width, f.height);
    for (std::size_t i = 0; i < f.v.size(); ++i)
        out.px[i] = {f.v[i], f.v[i], f.v[i]};
    return out;
}

} // namespace

void make_forest(asset_sink& out)
{
    const forest_layers forest = paint_forest();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out.bmp("foret" + std::to_string(r + 1) + std::to_string(c + 1) + ".bmp", crop(forest.picture, c * tile, r * tile, tile, tile));
    // The shared mask: the trunk of the second row, which is the same in
    // all four columns (the first row lies wholly above the horizon, where
    // the screen is black and no mask matters).
    const field upper = make_field(tile, tile, [](float u, float v) {
        return 1.0f - trunk_cover(-1, u * float(tile), float(tile) + v * float(tile));
    });
    out.bmp("foretmask11.bmp", grey(upper));
    for (int c = 0; c < 4; ++c)
        out.bmp("foretmask3" + std::to_string(c + 1) + ".bmp", grey(crop(forest.sea_shows, c * tile, 2 * tile, tile, tile)));
}

} // namespace assetgen
