// The opening's logo: the title in neon, 4 x 2 square tiles, three flicker
// frames that differ (clean, glitched, burning outline). It is added onto
// the streaming sea, and the tile quads put t = 0 on their lower edge, so
// every tile is stored upside down.
#include "recipes/lettering.h"
#include "recipes/sink.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

constexpr int tile_side = 256;
constexpr int logo_w = tile_side * 4, logo_h = tile_side * 2;

// The lettering every frame starts from: the title large in the upper row,
// a rule and the group's name small below it. Everything keeps to the two
// middle columns, and every tile's border stays black: the tiles repeat,
// so a quad's edge can show the far edge of its own tile (the linear
// filter of the first tile blends its last column into its first, and the
// others' nearest texel wraps when the coordinate rounds past 0 or 1).
// The title and the name are therefore parted between two letters on the
// seam between the middle columns.
struct logo_ink {
    field title, small;
};

// The glow's fade before a tile's border, in pixels.
constexpr float border_fade = 5.0f;

// Sets a line in two halves, sized as set_line would size the whole, each
// half's ink kept `clearance` pixels from the seam x = logo_w / 2, so that
// the border's fade touches only the glow between them. The clearance is
// the half of the line's own spacing, and never less than the fade.
void set_parted(field& ink, const text_style& style, const std::string& left, const std::string& right, float cy,
                float max_width)
{
    text_style s = style;
    while (float(render_text(s, left + right).width) > max_width && s.size_px > 8) s.size_px = s.size_px * 15 / 16;
    const field a = render_text(s, left), b = render_text(s, right);
    auto ink_columns = [](const field& f, int& first, int& last) {
        first = f.width;
        last = -1;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.at(x, y) > 0.004f) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
    };
    int a0, a1, b0, b1;
    ink_columns(a, a0, a1);
    ink_columns(b, b0, b1);
    const float clearance = std::max(border_fade + 1.0f, std::round(s.tracking * float(s.size_px) / 2.0f) + 3.0f);
    const float seam = float(logo_w) * 0.5f;
    // stamp() puts a field's centre at the given point.
    stamp(ink, a, seam - clearance - float(a1 + 1) + 0.5f * float(a.width), cy);
    stamp(ink, b, seam + clearance - float(b0) + 0.5f * float(b.width), cy);
}

logo_ink logo_lettering()
{
    logo_ink ink{field(logo_w, logo_h), field(logo_w, logo_h)};
    set_parted(ink.title, {face::sans_bold, 190, 0.06f}, "quir", "adel", 165.0f, float(logo_w) * 0.41f);
    set_parted(ink.small, {face::sans_light, 40, 0.55f}, "tolo", "miro", 385.0f, float(logo_w) * 0.3f);
    // The rule: two strokes brightest near the seam, parted there.
    constexpr int rule_half = 170, parting = int(border_fade) + 1;
    for (int x = logo_w / 2 - rule_half; x < logo_w / 2 + rule_half; ++x)
        for (int y = 336; y < 338; ++y)
            if (std::abs(x - logo_w / 2) >= parting)
                ink.small.at(x, y) = 0.8f * (1.0f - std::fabs(float(x - logo_w / 2)) / float(rule_half));
    return ink;
}

// Frame 0: letters filled with scan lines, cyan at the top to violet below.
image clean_frame(const logo_ink& ink)
{
    field lit(logo_w, logo_h);
    for (int y = 0; y < logo_h; ++y)
        for (int x = 0; x < logo_w; ++x)
            lit.at(x, y) = ink.title.at(x, y) * ((y % 6) < 4 ? 1.0f : 0.45f);
    image title = luminous(lit, {0.75f, 1.0f, 1.0f}, {0.25f, 0.55f, 1.0f}, 0.9f);
    for (int y = 0; y < logo_h; ++y) {
        const float t = clamp01((float(y) - 60.0f) / 200.0f);
        for (int x = 0; x < logo_w; ++x)
            title.at(x, y) = title.at(x, y) * mix(rgb{0.7f, 1.0f, 1.0f}, rgb{1.0f, 0.55f, 1.0f}, t);
    }
    return add(title, luminous(ink.small, {0.8f, 0.85f, 1.0f}, {0.3f, 0.4f, 0.9f}, 0.6f));
}

// Frame 1: the same letters torn into bands that slip sideways, with the
// colour channels pulled apart.
image glitch_frame(const logo_ink& ink)
{
    const image base = clean_frame(ink);
    image out(logo_w, logo_h);
    for (int y = 0; y < logo_h; ++y) {
        const int band = y / 14;
        const float h = hash01(std::uint32_t(band), 0u, 61u);
        const int shift = h < 0.55f ? 0 : int((hash01(std::uint32_t(band), 1u, 61u) - 0.5f) * 70.0f);
        for (int x = 0; x < logo_w; ++x) {
            auto at = [&](int dx) { return base.at(std::clamp(x + shift + dx, 0, logo_w - 1), y); };
            out.at(x, y) = {at(9).r * 1.15f, at(0).g, at(-9).b * 1.2f};
        }
    }
    return tone_map(out);
}

// Frame 2: only the outlines, burning gold, with a hot wide halo.
image outline_frame(const logo_ink& ink)
{
    const field grown = dilate(ink.title, 3);
    field edge(logo_w, logo_h);
    for (std::size_t i = 0; i < edge.v.size(); ++i)
        edge.v[i] = clamp01(grown.v[i] - ink.title.v[i] * 0.85f);
    const image title = luminous(edge, {1.0f, 0.86f, 0.55f}, {1.0f, 0.45f, 0.12f}, 1.4f);
    return add(title, luminous(ink.small, {1.0f, 0.8f, 0.6f}, {0.8f, 0.35f, 0.1f}, 0.6f));
}

// The glow and the glitch's slips may reach past the middle columns: fade
// them out before the outer tiles begin, which stay black; and the glow
// fades to black before every tile's border.
image keep_to_middle(const image& frame)
{
    image out = frame;
    auto to_border = [](float f) {
        const float m = std::fmod(f, float(tile_side));
        return std::min(m, float(tile_side) - m);
    };
    for (int y = 0; y < logo_h; ++y)
        for (int x = 0; x < logo_w; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const float k = smoothstep(float(tile_side), float(tile_side) + 20.0f, fx) *
                            (1.0f - smoothstep(float(logo_w - tile_side) - 20.0f, float(logo_w - tile_side), fx)) *
                            smoothstep(0.5f, border_fade, std::min(to_border(fx), to_border(fy)));
            out.at(x, y) = out.at(x, y) * k;
        }
    return out;
}

} // namespace

void make_logo(asset_sink& out)
{
    const logo_ink ink = logo_lettering();
    const image frames[3] = {keep_to_middle(clean_frame(ink)), keep_to_middle(glitch_frame(ink)),
                             keep_to_middle(outline_frame(ink))};
    for (int f = 0; f < 3; ++f)
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) {
                const std::string name = "logo" + std::to_string(f + 1) + std::to_string(r + 1) + std::to_string(c + 1) + ".png";
                out.png(name, crop(frames[f], c * tile_side, r * tile_side, tile_side, tile_side), true);
            }
}

} // namespace assetgen
