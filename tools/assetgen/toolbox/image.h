// Pictures as the generator sees them: floating-point fields (one value a
// pixel) and RGB images, row 0 at the top of the picture as it is meant to
// be seen. The file writers decide how rows are stored.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

struct rgb {
    float r, g, b;
};

inline rgb operator+(rgb a, rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline rgb operator-(rgb a, rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline rgb operator*(rgb a, rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline rgb operator*(rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline rgb operator*(float k, rgb a) { return a * k; }
inline rgb mix(rgb a, rgb b, float t) { return a + (b - a) * t; }
inline float luma(rgb c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// One scalar a pixel: noise, masks, coverage, heights.
struct field {
    int width = 0, height = 0;
    std::vector<float> v;

    field() = default;
    field(int w, int h, float fill = 0.0f) : width(w), height(h), v(std::size_t(w) * std::size_t(h), fill) {}
    float& at(int x, int y) { return v[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    float at(int x, int y) const { return v[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

struct image {
    int width = 0, height = 0;
    std::vector<rgb> px;

    image() = default;
    image(int w, int h, rgb fill = {0, 0, 0}) : width(w), height(h), px(std::size_t(w) * std::size_t(h), fill) {}
    rgb& at(int x, int y) { return px[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    rgb at(int x, int y) const { return px[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Fill a field or an image from a function of the pixel centre in unit
// coordinates (u, v in [0, 1), v down), row by row.
template <class F> field make_field(int w, int h, F f)
{
    field out(w, h);
    for (int y = 0; y < h; ++y) {
        const float v = (float(y) + 0.5f) / float(h);
        for (int x = 0; x < w; ++x)
            out.at(x, y) = f((float(x) + 0.5f) / float(w), v);
    }
    return out;
}

template <class F> image make_image(int w, int h, F f)
{
    image out(w, h);
    for (int y = 0; y < h; ++y) {
        const float v = (float(y) + 0.5f) / float(h);
        for (int x = 0; x < w; ++x)
            out.at(x, y) = f((float(x) + 0.5f) / float(w), v);
    }
    return out;
}

// Bilinear lookups; `wrap` repeats the picture, otherwise edges clamp.
float sample(const field& f, float u, float v, bool wrap);
rgb sample(const image& img, float u, float v, bool wrap);

// Coordinate remaps and cut-outs.
image flip_vertical(const image& img);
image crop(const image& img, int x0, int y0, int w, int h);
field crop(const field& f, int x0, int y0, int w, int h);
image resize(const image& img, int w, int h);  // area average when shrinking

// 8-bit RGB rows, top row first, with a small fixed dither so that smooth
// gradients do not band; the same picture always gives the same bytes.
std::vector<unsigned char> to_rgb8(const image& img);
// The same with an 8-bit alpha after each pixel, rounded, not dithered: a
// shape's edge keeps its own coverage. The colour is not premultiplied.
std::vector<unsigned char> to_rgba8(const image& img, const field& alpha);

} // namespace assetgen
