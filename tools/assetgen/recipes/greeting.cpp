// The finale's greeting, laid additively over the middle of the screen for
// the whole part while the fog turns white behind it: light text on black,
// stored upside down (the overlay quad puts t = 0 on its lower edge). Its
// mask, loaded and never drawn, is the text cut out of white.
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
    {"greetings", {face::sans_light, 64, 0.30f}, 150.0f},
    {"to everyone who still makes", {face::serif_italic, 28, 0.02f}, 235.0f},
    {"pictures and music out of code", {face::serif_italic, 28, 0.02f}, 275.0f},
    {"just for the joy of it", {face::serif_italic, 28, 0.02f}, 315.0f},
    {"vek / tolomiro", {face::sans, 22, 0.35f}, 390.0f},
};

} // namespace

void make_greeting(asset_sink& out)
{
    field ink(greet_side, greet_side);
    for (const line& l : lines)
        set_line(ink, l.style, l.text, float(greet_side) * 0.5f, l.y, float(greet_side) * 0.86f);
    for (int x = 176; x < 336; ++x)
        for (int y = 188; y < 190; ++y)
            ink.at(x, y) = std::max(ink.at(x, y), 0.7f * (1.0f - std::fabs(float(x - 256)) / 80.0f));
    out.png("data/greet1.png", luminous(ink, {1.0f, 0.97f, 0.92f}, {0.95f, 0.65f, 0.35f}, 0.7f), true);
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
