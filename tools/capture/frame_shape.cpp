/*
 * Turns a drawn frame into the written one: black bars around the picture, and each N x N box of
 * drawn pixels averaged into one. shape_frame sizes the output and shapes every row; shape_rows
 * does a range of rows in a buffer that already has its full size. Ranges that do not overlap
 * write separate rows, so they share nothing but the input.
 */
#include "tools/capture/frame_shape.h"

#include <algorithm>
#include <cstring>

void shape_frame(const std::uint8_t* rgba, const frame_shape& shape, std::vector<std::uint8_t>* out)
{
    out->resize(static_cast<std::size_t>(shape.frame_width) * 4 * static_cast<std::size_t>(shape.frame_height));
    shape_rows(rgba, shape, out->data(), 0, shape.frame_height);
}

void shape_rows(const std::uint8_t* rgba, const frame_shape& shape, std::uint8_t* out, int first, int end)
{
    const std::size_t frame_row = static_cast<std::size_t>(shape.frame_width) * 4;
    // A picture 1440 wide in a frame of 1920 starts at column 240; an odd difference puts the
    // extra column on the right.
    const int left = (shape.frame_width - shape.width) / 2;
    const int top = (shape.frame_height - shape.height) / 2;
    // Black bars: the padding is opaque, as the picture is.
    for (int y = first; y < end; ++y) {
        std::uint8_t* row = out + frame_row * static_cast<std::size_t>(y);
        const bool in_picture = y >= top && y < top + shape.height;
        for (int x = 0; x < shape.frame_width; ++x) {
            if (in_picture && x == left) {
                // Jumps to the picture's last column, and the loop's own step then leaves it: with
                // left 2 and width 6, x goes from 2 to 7, then 8.
                x += shape.width - 1;
                continue;
            }
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 0;
            row[x * 4 + 3] = 255;
        }
    }
    const int n = shape.supersample;
    const std::size_t drawn_row = static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(n) * 4;
    const unsigned box = static_cast<unsigned>(n * n);
    // Turns frame rows into picture rows: with top 60, rows 0 to 270 cover picture rows 0 to 210,
    // and a range wholly inside a bar gives an empty loop.
    for (int y = std::max(first - top, 0); y < std::min(end - top, shape.height); ++y) {
        std::uint8_t* to = out + frame_row * static_cast<std::size_t>(top + y) +
                           static_cast<std::size_t>(left) * 4;
        const std::uint8_t* from = rgba + drawn_row * static_cast<std::size_t>(y) * static_cast<std::size_t>(n);
        if (n == 1) {
            std::memcpy(to, from, static_cast<std::size_t>(shape.width) * 4);
            continue;
        }
        for (int x = 0; x < shape.width; ++x) {
            // With n = 2 a sum of 10 over 4 pixels becomes (10 + 2) / 4 = 3, so 2.5 rounds up.
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < n; ++dy) {
                const std::uint8_t* p = from + drawn_row * static_cast<std::size_t>(dy) +
                                        static_cast<std::size_t>(x) * static_cast<std::size_t>(n) * 4;
                for (int dx = 0; dx < n; ++dx, p += 4)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
            }
            // Rounded to the nearest level.
            for (int c = 0; c < 4; ++c)
                to[x * 4 + c] = static_cast<std::uint8_t>((sum[c] + box / 2) / box);
        }
    }
}
