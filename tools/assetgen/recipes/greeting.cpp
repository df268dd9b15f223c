// The finale's greeting, laid additively over the middle of the screen for
// the whole part while the fog turns white behind it: light text on black,
// stored upside down (the overlay quad puts t = 0 on its lower edge). Its
// mask, loaded and never drawn, is the text cut out of white.
#include "recipes/lettering.h"
#include "recipes/sink.h"
#include "toolbox/filters.h"

namespace assetgen {

namespace {

constexpr int greet_side = 1024;

struct line {
    const char* text;
    text_style style;
    float y;
};

const line lines[] = {
    {"greetings", {face::sans_light, 120, 0.30f}, 300.0f},
    {"to everyone who still makes", {face::serif_italic, 54, 0.02f}, 470.0f},
    {"pictures and music out of code", {face::serif_italic, 54, 0.02f}, 550.0f},
    {"just for the joy of it", {face::serif_italic, 54, 0.02f}, 630.0f},
    {"vek / tolomiro", {face::sans_light, 44, 0.40f}, 780.0f},
};

} // namespace

void make_greeting(asset_sink& out)
{
    field ink(greet_side, greet_side);
    for (const line& l : lines)
        set_line(ink, l.style, l.text, float(greet_side) * 0.5f, l.y, float(greet_side) * 0.86f);
    for (int x = 352; x < 672; ++x)
        for (int y = 376; y < 379; ++y)
            ink.at(x, y) = std::max(ink.at(x, y), 0.7f * (1.0f - std::fabs(float(x - 512)) / 160.0f));
    out.png("data/greet1.png", luminous(ink, {1.0f, 0.97f, 0.92f}, {0.95f, 0.65f, 0.35f}, 0.7f), true);
    const field cut = blur(dilate(ink, 5), 2, false);
    image mask(greet_side, greet_side);
    for (std::size_t i = 0; i < mask.px.size(); ++i) {
        const float k = 1.0f - clamp01(cut.v[i] * 1.5f);
        mask.px[i] = {k, k, k};
    }
    out.png("data/greet1mask.png", mask, true);
}

} // namespace assetgen
