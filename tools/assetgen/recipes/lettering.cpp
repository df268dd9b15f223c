// Lettering: setting, glow and reflection.
#include "recipes/lettering.h"

#include "toolbox/filters.h"

namespace assetgen {

void set_line(field& ink, const text_style& style, const std::string& text, float cx, float cy, float max_width)
{
    text_style s = style;
    field line = render_text(s, text);
    // Each step sets the text anew from a size a sixteenth smaller, so 190 goes to about 178. At 8
    // pixels the loop gives up, and the line may then still be wider than max_width.
    while (float(line.width) > max_width && s.size_px > 8) {
        s.size_px = s.size_px * 15 / 16;
        line = render_text(s, text);
    }
    stamp(ink, line, cx, cy);
}

image luminous(const field& ink, rgb core, rgb halo, float halo_gain)
{
    // The glow scales with the picture: 512 rows give radii of 3 and 18, and below 320 rows the
    // floor of 2 holds.
    const int r = std::max(2, ink.height / 160);
    const field near_glow = blur(ink, r, false);
    const field far_glow = blur(ink, r * 6, false);
    image out(ink.width, ink.height);
    for (std::size_t i = 0; i < ink.v.size(); ++i) {
        const float g = (near_glow.v[i] * 0.6f + far_glow.v[i] * 0.9f) * halo_gain;
        out.px[i] = core * ink.v[i] + halo * g;
    }
    return tone_map(out, 0.85f);
}

field reflection(const field& ink, int axis, int length, float strength)
{
    field out(ink.width, ink.height);
    for (int d = 0; d < length; ++d) {
        // Row axis - 1 lands on row axis, and each step moves one row further out on both sides,
        // so the first row outside the picture ends the copy.
        const int src = axis - 1 - d, dst = axis + d;
        if (src < 0 || dst >= ink.height)
            break;
        // The fade is applied twice below: strength 0.5 gives 0.25 on the first row and 0.0625
        // halfway down.
        const float fade = strength * (1.0f - float(d) / float(length));
        for (int x = 0; x < ink.width; ++x)
            out.at(x, dst) = ink.at(x, src) * fade * fade;
    }
    return blur(out, 2, false);
}

void ink_rows(const field& ink, float threshold, int& top, int& bottom)
{
    // Without ink above the threshold these starting values remain, so top > bottom means an empty
    // picture.
    top = ink.height;
    bottom = -1;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (ink.at(x, y) > threshold) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
}

} // namespace assetgen
