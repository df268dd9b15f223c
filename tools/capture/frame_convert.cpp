/*
 * Converts a drawn frame to 4:2:0 on the row workers, shaping it first only when the shape changes
 * something. Both buffers get their full size before the workers start, since each range writes
 * straight into them.
 */
#include "tools/capture/frame_convert.h"

#include "tools/capture/yuv_frame.h"

void frame_to_yuv420(row_workers& workers, const std::uint8_t* drawn, const frame_shape& shape,
                     std::vector<std::uint8_t>* shaped, std::vector<std::uint8_t>* yuv)
{
    const int width = shape.frame_width;
    const int height = shape.frame_height;
    yuv->resize(yuv420_size(width, height));
    std::uint8_t* out = yuv->data();
    if (shape.changes_nothing()) {
        run_rows(workers, height / 2, [&](int first, int end) {
            rgba_pairs_to_yuv420(drawn, width, height, out, first, end);
        });
        return;
    }
    shaped->resize(static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height));
    std::uint8_t* picture = shaped->data();
    // Ranges count row pairs, because two rows share one row of colour samples: pairs 0 to 135 are
    // rows 0 to 270, end excluded.
    run_rows(workers, height / 2, [&](int first, int end) {
        shape_rows(drawn, shape, picture, 2 * first, 2 * end);
        rgba_pairs_to_yuv420(picture, width, height, out, first, end);
    });
}
