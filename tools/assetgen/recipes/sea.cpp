// The sea: water and foam. Both tile (the planes repeat them and let them
// drift) and both are light on black, since the layers are added. The
// opening reads them as PNG, the forest scene as BMP: the same pictures.
#include "recipes/sink.h"
#include "toolbox/filters.h"
#include "toolbox/noise.h"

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

} // namespace

void make_ocean(asset_sink& out) { out.png("mapocean.png", ocean_picture()); }
void make_foam(asset_sink& out) { out.png("mapecume2.png", foam_picture()); }

void make_sea_bitmaps(asset_sink& out)
{
    out.bmp("mapocean.bmp", ocean_picture());
    out.bmp("mapecume2.bmp", foam_picture());
}

} // namespace assetgen
