// The sea: water and foam. Both tile (the planes repeat them and let them
// drift) and both are light on black, since the layers are added. The
// opening reads them as PNG; the forest scene reads its own BMP copies,
// which carry the moon's light as glints that drift with the water.
#include "recipes/sink.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr int sea_side = 512;

// Water: swell crests run across the picture (along s, parallel to the
// horizon), so the noise is finer along t. A warp of the coordinates bends
// the crests; ridged noise gives the bright glints on their tops.
image ocean_picture()
{
    const field swell = make_field(sea_side, sea_side, [](float u, float v) {
        const float wu = u + 0.06f * fbm(u, v, 3, 3, 3, 0.5f, 11u);
        const float wv = v + 0.10f * fbm(u, v, 2, 4, 3, 0.5f, 12u);
        return 0.5f + fbm(wu, wv, 3, 8, 5, 0.55f, 13u);
    });
    const field glint = make_field(sea_side, sea_side, [](float u, float v) {
        const float wu = u + 0.04f * fbm(u, v, 4, 4, 2, 0.5f, 21u);
        return std::pow(ridged(wu, v, 4, 12, 3, 0.5f, 22u), 6.0f);
    });
    const std::vector<ramp_stop> water = {
        {0.20f, {0.00f, 0.03f, 0.09f}},
        {0.45f, {0.02f, 0.16f, 0.32f}},
        {0.65f, {0.06f, 0.36f, 0.55f}},
        {0.85f, {0.26f, 0.62f, 0.78f}},
        {1.00f, {0.55f, 0.82f, 0.92f}},
    };
    image out = colour_map(swell, water);
    for (std::size_t i = 0; i < out.px.size(); ++i)
        out.px[i] = out.px[i] + rgb{0.75f, 0.90f, 1.0f} * glint.v[i];
    return tone_map(out);
}

// Foam: curling strands where a ridged noise crests, bent twice (broadly
// and finely), thick and thin, broken into drifting patches by a slow
// noise, with a haze of spray around them.
image foam_picture()
{
    const field lace = make_field(sea_side, sea_side, [](float u, float v) {
        const float wu = u + 0.06f * fbm(u, v, 3, 3, 3, 0.5f, 31u) + 0.012f * fbm(u, v, 12, 12, 2, 0.5f, 38u);
        const float wv = v + 0.05f * fbm(u, v, 3, 3, 3, 0.5f, 32u) + 0.012f * fbm(u, v, 12, 12, 2, 0.5f, 39u);
        const float crest = ridged(wu, wv, 5, 10, 4, 0.5f, 33u);
        const float width = 0.10f + 0.10f * (0.5f + fbm(u, v, 8, 8, 2, 0.5f, 36u));
        const float strand = smoothstep(1.0f - width * 2.0f, 1.0f - width * 0.5f, crest);
        const float patches = smoothstep(-0.12f, 0.22f, fbm(u, v, 3, 5, 4, 0.5f, 34u));
        const float grain = 0.6f + 0.8f * fbm_value(u, v, 32, 64, 2, 0.5f, 35u);
        return strand * patches * grain;
    });
    const field spray = blur(lace, 6, true);
    image out(sea_side, sea_side);
    for (std::size_t i = 0; i < out.px.size(); ++i) {
        const float l = clamp01(lace.v[i]), s = clamp01(spray.v[i] * 1.6f);
        out.px[i] = rgb{0.80f, 0.88f, 0.92f} * l + rgb{0.30f, 0.45f, 0.55f} * s;
    }
    return tone_map(out);
}

// The forest scene holds the water's s offset near -1 (cos of 2.8 to 3.3
// over its twenty seconds), so the middle of the screen, under the moon,
// sees s = offset + 2 between 0.06 and 0: the moon's path is a column of
// the water there. The picture repeats half a unit of the plane apart, so
// no other copy of the column comes on screen.
constexpr float moon_path_s = 0.02f, moon_path_half = 0.05f;

float moon_path(float s)
{
    float d = std::fabs(s - moon_path_s);
    d = std::min(d, 1.0f - d);
    return std::exp(-std::pow(d / moon_path_half, 2.0f));
}

// Glints: points on a lattice of 64 x 32 cells, taller than wide since the
// plane foreshortens t twenty to fifty times; thick in the moon's path,
// a few everywhere else.
field water_glints()
{
    return make_field(sea_side, sea_side, [](float u, float v) {
        return sparkle(u * 64.0f, v * 32.0f, 64, 32, 41u, 0.22f, 0.28f,
                       [](float x, float) { return 0.025f + 0.6f * moon_path(x / 64.0f); });
    });
}

// The night water: the day's swell darkened under the moon, a sheen in the
// moon's path and the glints on top.
image night_ocean_picture()
{
    const image day = ocean_picture();
    const field glints = water_glints();
    image out(sea_side, sea_side);
    for (int y = 0; y < sea_side; ++y)
        for (int x = 0; x < sea_side; ++x) {
            const float path = moon_path((float(x) + 0.5f) / float(sea_side));
            const rgb water = day.at(x, y) * (0.75f + 0.35f * path);
            out.at(x, y) = water + rgb{0.95f, 0.97f, 1.0f} * glints.at(x, y);
        }
    return tone_map(out);
}

// The foam's own glints, few and bright: its two layers drift their own
// ways, so these cross the water's and catch the eye as they go. The
// layers are added at a sixth of their brightness, so a glint is white
// and wide on the texture to show at all, and the foam itself is brighter
// than by day, so that its drift shows.
image night_foam_picture()
{
    const image day = foam_picture();
    const field glints = make_field(sea_side, sea_side, [](float u, float v) {
        return sparkle(u * 64.0f, v * 32.0f, 64, 32, 42u, 0.42f, 0.5f, [](float, float) { return 0.012f; });
    });
    image out(sea_side, sea_side);
    for (std::size_t i = 0; i < out.px.size(); ++i)
        out.px[i] = day.px[i] * 1.35f + rgb{0.95f, 0.97f, 1.0f} * (3.0f * glints.v[i]);
    return tone_map(out);
}

} // namespace

void make_ocean(asset_sink& out) { out.png("mapocean.png", ocean_picture()); }
void make_foam(asset_sink& out) { out.png("mapecume2.png", foam_picture()); }

void make_sea_bitmaps(asset_sink& out)
{
    out.bmp("mapocean.bmp", night_ocean_picture());
    out.bmp("mapecume2.bmp", night_foam_picture());
}

} // namespace assetgen
