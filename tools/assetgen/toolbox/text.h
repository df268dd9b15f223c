// Text as coverage: strings set with the DejaVu faces through SDL2_ttf.
#pragma once

#include "toolbox/image.h"

#include <string>

namespace assetgen {

enum class face { sans, sans_bold, sans_light, sans_condensed, serif, serif_italic, serif_bold_italic, mono };

struct text_style {
    face font = face::sans;
    int size_px = 64;       // nominal size in pixels
    float tracking = 0.0f;  // extra space after every character, in ems
};

// The string's coverage (0 to 1), as tall as the font's line and as wide as
// the set string; characters are set one by one so that tracking applies.
field render_text(const text_style& style, const std::string& text);

// Adds src into dst with its centre at (cx, cy) in dst's pixels, scaled by
// gain; what falls outside is dropped.
void stamp(field& dst, const field& src, float cx, float cy, float gain = 1.0f);

// Where the faces live (fonts-dejavu-core).
extern const char* const font_directory;

} // namespace assetgen
