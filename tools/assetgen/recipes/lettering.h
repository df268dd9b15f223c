// Lettering shared by the captions, the logo and the greeting: text set
// into a picture, made to glow, and mirrored as a faint reflection.
#pragma once

#include "toolbox/image.h"
#include "toolbox/text.h"

#include <string>

namespace assetgen {

// Sets a line centred at (cx, cy), shrinking the size until it is at most
// max_width pixels wide.
void set_line(field& ink, const text_style& style, const std::string& text, float cx, float cy, float max_width);

// Light text: a core of `core`, a close halo and a wide one of `halo`.
image luminous(const field& ink, rgb core, rgb halo, float halo_gain);

// The ink above row `axis`, mirrored below it, fading over `length` rows
// from `strength` to nothing: the text standing on still water.
field reflection(const field& ink, int axis, int length, float strength);

// Lowest and highest rows that hold ink above `threshold`.
void ink_rows(const field& ink, float threshold, int& top, int& bottom);

} // namespace assetgen
