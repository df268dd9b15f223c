// Power-of-two fitting, nearest resampling and box halving for pngBind.
// Plain loops over 8-bit samples; no dependencies.
#include "platform/common/texture_resample.h"

#include <cstring>
#include <vector>

unsigned texture_side(unsigned side, unsigned max_side)
{
    unsigned power = 1;
    while (power < side && power <= max_side / 2)
        power *= 2;
    return power;
}

std::size_t mipmap_chain_bytes(unsigned width, unsigned height, unsigned pixel_bytes)
{
    std::size_t bytes = 0;
    for (;;) {
        bytes += static_cast<std::size_t>(width) * height * pixel_bytes;
        if (width == 1 && height == 1)
            return bytes;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
}

void resample_nearest(const unsigned char* from, unsigned width, unsigned height,
                      unsigned char* to, unsigned to_width, unsigned to_height,
                      unsigned components)
{
    const std::size_t from_row = static_cast<std::size_t>(width) * components;
    const std::size_t to_row = static_cast<std::size_t>(to_width) * components;
    std::vector<std::size_t> columns(to_width);
    for (unsigned x = 0; x < to_width; ++x)
        columns[x] = static_cast<std::size_t>(x) * width / to_width * components;

    std::size_t last_source = static_cast<std::size_t>(-1);
    for (unsigned y = 0; y < to_height; ++y) {
        unsigned char* out = to + to_row * y;
        const std::size_t source = static_cast<std::size_t>(y) * height / to_height;
        // Stretched rows repeat the one before.
        if (source == last_source) {
            std::memcpy(out, out - to_row, to_row);
            continue;
        }
        last_source = source;
        const unsigned char* in = from + from_row * source;
        for (unsigned x = 0; x < to_width; ++x)
            for (unsigned c = 0; c < components; ++c)
                *out++ = in[columns[x] + c];
    }
}

namespace {

// The common case, both sides even and above 1, a row pair at a time: the
// fixed pixel size lets the compiler keep everything in registers.
template <unsigned components>
void halve_both(const unsigned char* from, unsigned char* out, unsigned w, unsigned h)
{
    const std::size_t row = static_cast<std::size_t>(w) * components;
    for (unsigned y = 0; y < h / 2; ++y) {
        const unsigned char* top = from + row * 2 * y;
        const unsigned char* bottom = top + row;
        for (unsigned x = 0; x < w / 2; ++x, top += 2 * components, bottom += 2 * components)
            for (unsigned c = 0; c < components; ++c)
                *out++ = static_cast<unsigned char>(
                    (top[c] + top[c + components] + bottom[c] + bottom[c + components] + 2) / 4);
    }
}

} // namespace

void halve_box(unsigned char* pixels, unsigned* width, unsigned* height, unsigned components)
{
    halve_box(pixels, pixels, width, height, components);
}

void halve_box(const unsigned char* from, unsigned char* to, unsigned* width, unsigned* height,
               unsigned components)
{
    const unsigned w = *width;
    const unsigned h = *height;
    if (w > 1 && h > 1 && (components == 3 || components == 4)) {
        if (components == 3)
            halve_both<3>(from, to, w, h);
        else
            halve_both<4>(from, to, w, h);
        *width = w / 2;
        *height = h / 2;
        return;
    }
    const unsigned half_w = w > 1 ? w / 2 : 1;
    const unsigned half_h = h > 1 ? h / 2 : 1;
    const std::size_t row = static_cast<std::size_t>(w) * components;
    const std::size_t right = w > 1 ? components : 0;   // the neighbour across
    const std::size_t below = h > 1 ? row : 0;          // and down, or the pixel itself
    // Each new pixel lies at or before the first of the pixels it is made
    // from, so writing in place never overwrites a pixel still to be read.
    unsigned char* out = to;
    for (unsigned y = 0; y < half_h; ++y) {
        const unsigned char* in = from + row * (h > 1 ? 2 * y : y);
        for (unsigned x = 0; x < half_w; ++x, in += 2 * components) {
            for (unsigned c = 0; c < components; ++c) {
                const unsigned sum = in[c] + in[c + right] + in[c + below] + in[c + below + right];
                *out++ = static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    *width = half_w;
    *height = half_h;
}
