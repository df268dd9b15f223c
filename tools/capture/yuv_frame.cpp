/*
 * Converts four-byte RGBA pixels to planar 4:2:0 in integer arithmetic: a full-size luma plane,
 * then Cb and Cr at half the width and height. rgba_to_yuv420 sizes the buffer and converts a
 * whole frame; rgba_pairs_to_yuv420 converts a span of row pairs into a buffer that must already
 * hold yuv420_size bytes. Spans that do not overlap write separate bytes, so threads can share a
 * frame. The fourth byte of a pixel is not read.
 */
#include "tools/capture/yuv_frame.h"

namespace {

// BT.709 in 16-bit fixed point, scaled to studio range: Y' takes 219/255 of
// the luma sum, Cb and Cr 224/255 of the colour differences.
constexpr int shift = 16;
constexpr int one = 1 << shift;
constexpr int half = one / 2;

constexpr int k(double value) { return static_cast<int>(value * one + (value < 0 ? -0.5 : 0.5)); }

constexpr int y_r = k(0.2126 * 219 / 255), y_g = k(0.7152 * 219 / 255), y_b = k(0.0722 * 219 / 255);
constexpr int cb_r = k(-0.2126 / 1.8556 * 224 / 255), cb_g = k(-0.7152 / 1.8556 * 224 / 255),
              cb_b = k(0.5 * 224 / 255);
constexpr int cr_r = k(0.5 * 224 / 255), cr_g = k(-0.7152 / 1.5748 * 224 / 255),
              cr_b = k(-0.0722 / 1.5748 * 224 / 255);

inline std::uint8_t luma(const std::uint8_t* p)
{
    // The weights sum to 56284, so white gives (255 * 56284 + half) >> 16 = 219, plus 16 is 235;
    // black gives 16.
    return static_cast<std::uint8_t>(16 + ((y_r * p[0] + y_g * p[1] + y_b * p[2] + half) >> shift));
}

} // namespace

std::size_t yuv420_size(int width, int height)
{
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return pixels + pixels / 2;
}

void rgba_to_yuv420(const std::uint8_t* rgba, int width, int height, std::vector<std::uint8_t>* yuv)
{
    yuv->resize(yuv420_size(width, height));
    rgba_pairs_to_yuv420(rgba, width, height, yuv->data(), 0, height / 2);
}

void rgba_pairs_to_yuv420(const std::uint8_t* rgba, int width, int height, std::uint8_t* yuv, int first_pair,
                          int end_pair)
{
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t row = w * 4;
    std::uint8_t* y_plane = yuv;
    std::uint8_t* cb_plane = y_plane + w * static_cast<std::size_t>(height);
    std::uint8_t* cr_plane = cb_plane + (w / 2) * static_cast<std::size_t>(height / 2);
    for (int pair = first_pair; pair < end_pair; ++pair) {
        const std::uint8_t* top = rgba + row * static_cast<std::size_t>(2 * pair);
        const std::uint8_t* bottom = top + row;
        std::uint8_t* y_top = y_plane + w * static_cast<std::size_t>(2 * pair);
        std::uint8_t* y_bottom = y_top + w;
        std::uint8_t* cb = cb_plane + (w / 2) * static_cast<std::size_t>(pair);
        std::uint8_t* cr = cr_plane + (w / 2) * static_cast<std::size_t>(pair);
        // Width must be even: each step also writes x + 1, which for an odd width would lie beyond
        // the row.
        for (std::size_t x = 0; x < w; x += 2) {
            const std::uint8_t* a = top + x * 4;
            const std::uint8_t* b = bottom + x * 4;
            y_top[x] = luma(a);
            y_top[x + 1] = luma(a + 4);
            y_bottom[x] = luma(b);
            y_bottom[x + 1] = luma(b + 4);
            // Sums of four samples: the chroma weights take a quarter of them.
            const int r = a[0] + a[4] + b[0] + b[4];
            const int g = a[1] + a[5] + b[1] + b[5];
            const int bl = a[2] + a[6] + b[2] + b[6];
            // The extra 2 in the shift divides the four-sample sum by four, and 2 * one is half
            // that divisor, for rounding. Pure blue: (28784 * 1020 + 131072) >> 18 = 112, giving
            // 240.
            cb[x / 2] = static_cast<std::uint8_t>(128 + ((cb_r * r + cb_g * g + cb_b * bl + 2 * one) >> (shift + 2)));
            cr[x / 2] = static_cast<std::uint8_t>(128 + ((cr_r * r + cr_g * g + cr_b * bl + 2 * one) >> (shift + 2)));
        }
    }
}
