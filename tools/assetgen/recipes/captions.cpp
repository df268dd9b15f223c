// The opening's seven captions: light text on black, each standing on its
// own faint reflection; the seventh, never shown, at a quarter of the size. The phrase quads put t = 0 on their lower edge, so
// the files are stored upside down.
#include "recipes/lettering.h"
#include "recipes/sink.h"
#include "toolbox/filters.h"

#include <algorithm>
#include <string>

namespace assetgen {

namespace {

constexpr int caption_side = 1024;

struct caption {
    const char* file;
    const char* text;
    text_style style;
    rgb core, halo;
    int side;   // of the file: the one loaded and never drawn is made small
};

// The quad is as wide as the picture and overfills the screen at first, so
// the words keep to the middle 78 %. Small lines take the regular weight,
// whose strokes survive the quad's shrinking as it recedes.
const caption captions[] = {
    {"phrase1.png", "tolomiro", {face::sans_light, 150, 0.32f}, {1.0f, 0.97f, 0.92f}, {0.45f, 0.65f, 1.0f}, caption_side},
    {"phrase2.png", "presents", {face::serif_italic, 96, 0.12f}, {0.95f, 0.92f, 1.0f}, {0.55f, 0.50f, 0.95f}, caption_side},
    {"phrase3.png", "quiradel", {face::sans_bold, 170, 0.22f}, {1.0f, 0.96f, 0.88f}, {1.0f, 0.55f, 0.35f}, caption_side},
    {"phrase4.png", "a real-time journey by vek", {face::sans, 64, 0.10f}, {0.96f, 0.97f, 1.0f}, {0.40f, 0.70f, 0.95f}, caption_side},
    {"phrase5.png", "code, pictures and music: vek", {face::sans, 62, 0.08f}, {0.96f, 0.97f, 1.0f}, {0.35f, 0.80f, 0.85f}, caption_side},
    {"phrase6.png", "nothing here was drawn by hand", {face::serif_italic, 70, 0.04f}, {1.0f, 0.95f, 0.90f}, {0.95f, 0.55f, 0.60f}, caption_side},
    {"phrase7.png", "thank you for watching", {face::sans, 66, 0.10f}, {1.0f, 0.97f, 0.92f}, {0.60f, 0.60f, 1.0f}, caption_side / 4},
};

image caption_picture(const caption& c)
{
    const float centre = float(caption_side) * 0.5f;
    field ink(caption_side, caption_side);
    set_line(ink, c.style, c.text, centre, centre - float(c.style.size_px) * 0.45f, float(caption_side) * 0.78f);
    int top = 0, bottom = 0;
    ink_rows(ink, 0.02f, top, bottom);
    // The water line: just under the lowest ink, or under the baseline
    // when a descender reaches below it.
    const int axis = bottom + 6;
    const field mirror = reflection(ink, axis, std::max(40, (bottom - top) * 3 / 4), 0.55f);
    field both = ink;
    for (std::size_t i = 0; i < both.v.size(); ++i)
        both.v[i] = std::min(1.0f, both.v[i] + mirror.v[i]);
    return luminous(both, c.core, c.halo, 0.55f);
}

} // namespace

void make_captions(asset_sink& out)
{
    for (const caption& c : captions) {
        // Laid out at the drawn size; the seventh, loaded and never drawn, is
        // shrunk to a quarter of the side and costs the opening's load a
        // sixteenth of the time and memory.
        const image picture = caption_picture(c);
        out.png(c.file, c.side == caption_side ? picture : resize(picture, c.side, c.side), true);
    }
}

} // namespace assetgen
