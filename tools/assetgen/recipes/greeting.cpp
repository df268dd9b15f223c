// The finale's greeting, laid additively over the middle of the screen for
// the whole part while the fog turns white behind it: light text on black,
// stored upside down (the overlay quad puts t = 0 on its lower edge). Its
// mask, loaded and never drawn, is the text cut out of white.
//
// Added light can lift the fog only up to white, so as the fog whitens the
// text keeps what contrast it can only where its strokes are solid: bold
// faces, large enough that a stroke stays two pixels wide at 640 x 480
// (the quad shows the 512 rows on 274), a white core, and a faint, tight
// halo, since a glow lifts the fog round the letters as much as in them.
#include "recipes/lettering.h"
#include "recipes/sink.h"
#include "toolbox/filters.h"

namespace assetgen {

namespace {

// The quad covers a little over half the screen's height, so 512 pixels
// keep the strokes whole at every resolution the demo offers.
constexpr int greet_side = 512;

struct line {
    const char* text;
    text_style style;
    float y;
};

const line lines[] = {
    {"greetings", {face::sans_bold, 88, 0.10f}, 112.0f},
    {"to everyone who still", {face::serif_bold_italic, 38, 0.01f}, 212.0f},
    {"makes pictures and", {face::serif_bold_italic, 38, 0.01f}, 260.0f},
    {"music out of code", {face::serif_bold_italic, 38, 0.01f}, 308.0f},
    {"just for the joy of it", {face::serif_bold_italic, 38, 0.01f}, 356.0f},
    {"vek / tolomiro", {face::sans_bold, 28, 0.30f}, 432.0f},
};

} // namespace

void make_greeting(asset_sink& out)
{
    field ink(greet_side, greet_side);
    for (const line& l : lines)
        set_line(ink, l.style, l.text, float(greet_side) * 0.5f, l.y, float(greet_side) * 0.86f);
    // A rule under the title, fading towards its ends.
    for (int x = 156; x < 356; ++x)
        for (int y = 160; y < 164; ++y)
            ink.at(x, y) = std::max(ink.at(x, y), 0.9f * (1.0f - std::fabs(float(x - 256)) / 100.0f));
    out.png("data/greet1.png", luminous(ink, {1.0f, 1.0f, 1.0f}, {0.95f, 0.65f, 0.35f}, 0.15f), true);
    const field cut = blur(dilate(ink, 3), 1, false);
    image mask(greet_side, greet_side);
    for (std::size_t i = 0; i < mask.px.size(); ++i) {
        const float k = 1.0f - clamp01(cut.v[i] * 1.5f);
        mask.px[i] = {k, k, k};
    }
    // Never drawn, so a quarter of the side will do.
    out.png("data/greet1mask.png", resize(mask, greet_side / 4, greet_side / 4), true);
}

} // namespace assetgen
