// Filters and combiners: what turns raw noise into a picture.
#pragma once

#include "toolbox/image.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace assetgen {

inline float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
// 0 below e0, 1 above e1, a smooth cubic in between.
inline float smoothstep(float e0, float e1, float x)
{
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
// Anti-aliased coverage of a shape from its signed distance d (negative
// inside), with the edge `aa` wide.
inline float coverage(float d, float aa) { return clamp01(0.5f - d / aa); }
// Distance from p to the segment a-b.
float segment_distance(float px, float py, float ax, float ay, float bx, float by);

// Gaussian-like blur: three box passes of the given radius (pixels), each
// separable; `wrap` blurs across the edges of a tiling picture.
field blur(const field& f, int radius, bool wrap);
image blur(const image& img, int radius, bool wrap);
// Largest value within `radius` pixels (grows light shapes).
field dilate(const field& f, int radius);

// Colour maps: a piecewise linear ramp through stops at increasing `at`.
struct ramp_stop {
    float at;
    rgb colour;
};
rgb ramp(const std::vector<ramp_stop>& stops, float t);
image colour_map(const field& f, const std::vector<ramp_stop>& stops);
image tint(const field& f, rgb colour);  // f * colour

// Levels: remap [lo, hi] to [0, 1], clamp, raise to gamma.
field levels(const field& f, float lo, float hi, float gamma = 1.0f);

// Combiners on whole pictures of equal size.
image add(const image& a, const image& b);
image multiply(const image& a, const image& b);
image scale(const image& a, float k);
// result = base * (1 - m) + layer * m: the layer laid over through mask m.
image over(const image& base, const image& layer, const field& m);
// The screen operator, 1 - (1 - a)(1 - b): light on light without clipping.
image screen(const image& a, const image& b);
// Soft clip of light that would go past 1: keeps highlights from flattening.
image tone_map(const image& a, float knee = 0.8f);

} // namespace assetgen
