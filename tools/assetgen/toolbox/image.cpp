// Sampling, remaps and quantisation of the generator's pictures.
#include "toolbox/image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// In C++ the remainder takes the sign of the dividend, so n is added before the second one: for n
// = 512, -1 gives 511 and 512 gives 0.
int wrap_index(int i, int n) { return ((i % n) + n) % n; }
int clamp_index(int i, int n) { return std::clamp(i, 0, n - 1); }

template <class T, class Img> T bilinear(const Img& img, float u, float v, bool wrap)
{
    // Pixel centres lie at (i + 0.5) / width, so the half is taken off to make u = 0.5 / width
    // land exactly on column 0 with no blending.
    const float fx = u * float(img.width) - 0.5f;
    const float fy = v * float(img.height) - 0.5f;
    // Floor, not a plain cast, since the position can be negative: at u = 0, fx is -0.5, which
    // gives column -1 and weight 0.5. A cast would give column 0 and a weight of -0.5.
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = int(x0f), y0 = int(y0f);
    // That column -1 becomes the last one when wrapping, so a tiling picture blends across its
    // seam; otherwise it becomes column 0 and the edge pixel is repeated.
    auto idx = [&](int i, int n) { return wrap ? wrap_index(i, n) : clamp_index(i, n); };
    const int xa = idx(x0, img.width), xb = idx(x0 + 1, img.width);
    const int ya = idx(y0, img.height), yb = idx(y0 + 1, img.height);
    T top = img.at(xa, ya) * (1.0f - tx) + img.at(xb, ya) * tx;
    T bottom = img.at(xa, yb) * (1.0f - tx) + img.at(xb, yb) * tx;
    return top * (1.0f - ty) + bottom * ty;
}

} // namespace

float sample(const field& f, float u, float v, bool wrap) { return bilinear<float>(f, u, v, wrap); }
rgb sample(const image& img, float u, float v, bool wrap) { return bilinear<rgb>(img, u, v, wrap); }

image flip_vertical(const image& img)
{
    image out(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            out.at(x, y) = img.at(x, img.height - 1 - y);
    return out;
}

// The offsets are used as they come, neither wrapped nor clamped, so the caller must keep the
// whole rectangle inside the picture.
image crop(const image& img, int x0, int y0, int w, int h)
{
    image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.at(x, y) = img.at(x0 + x, y0 + y);
    return out;
}

field crop(const field& f, int x0, int y0, int w, int h)
{
    field out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.at(x, y) = f.at(x0 + x, y0 + y);
    return out;
}

image resize(const image& img, int w, int h)
{
    image out(w, h);
    const float sx = float(img.width) / float(w), sy = float(img.height) / float(h);
    // Bilinear sampling is used only if neither side shrinks. When just one does, both go through
    // the boxes below, and the growing side repeats source pixels.
    if (sx <= 1.0f && sy <= 1.0f) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.at(x, y) = sample(img, (float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h), false);
        return out;
    }
    // Shrinking: average every source pixel whose centre falls in the box.
    for (int y = 0; y < h; ++y) {
        // Each box ends where the next begins, so sizes vary when the ratio is not whole: 512 rows
        // to 160 is a step of 3.2, giving rows 0-2, 3-5, 6-8, 9-11, then 12-15. The max keeps at
        // least one row in a box when this side grows.
        const int ya = int(float(y) * sy), yb = std::max(ya + 1, int(float(y + 1) * sy));
        for (int x = 0; x < w; ++x) {
            const int xa = int(float(x) * sx), xb = std::max(xa + 1, int(float(x + 1) * sx));
            rgb sum{0, 0, 0};
            for (int j = ya; j < yb && j < img.height; ++j)
                for (int i = xa; i < xb && i < img.width; ++i)
                    sum = sum + img.at(i, j);
            out.at(x, y) = sum * (1.0f / float((yb - ya) * (xb - xa)));
        }
    }
    return out;
}

std::vector<unsigned char> to_rgb8(const image& img)
{
    // A 4 x 4 ordered dither of +-0.5 of a step: flat areas stay flat
    // enough for PNG to pack them, gradients lose their bands.
    static const float bayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    std::vector<unsigned char> out(std::size_t(img.width) * std::size_t(img.height) * 3);
    std::size_t o = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The offset runs from 0.03125 to 0.96875, always below 1, so exact levels such as 0
            // and 255 are not disturbed by the floor. A channel of 0.5 is 127.5 steps and comes
            // out as 127 on half of the 16 cells and 128 on the other half.
            const float d = (bayer[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f;
            const rgb c = img.at(x, y);
            for (float ch : {c.r, c.g, c.b}) {
                const float q = std::floor(std::clamp(ch, 0.0f, 1.0f) * 255.0f + d);
                out[o++] = static_cast<unsigned char>(std::clamp(q, 0.0f, 255.0f));
            }
        }
    return out;
}

std::vector<unsigned char> to_rgba8(const image& img, const field& alpha)
{
    const std::vector<unsigned char> rgb8 = to_rgb8(img);
    std::vector<unsigned char> out(std::size_t(img.width) * std::size_t(img.height) * 4);
    for (std::size_t i = 0, n = rgb8.size() / 3; i < n; ++i) {
        out[i * 4 + 0] = rgb8[i * 3 + 0];
        out[i * 4 + 1] = rgb8[i * 3 + 1];
        out[i * 4 + 2] = rgb8[i * 3 + 2];
        // Coverage is rounded to the nearest step without the dither, so 0.5 is 128 everywhere.
        // The colour is stored as it is, not multiplied by alpha.
        out[i * 4 + 3] = static_cast<unsigned char>(std::floor(std::clamp(alpha.v[i], 0.0f, 1.0f) * 255.0f + 0.5f));
    }
    return out;
}

} // namespace assetgen
