// A drawn frame into the Y'CbCr 4:2:0 bytes that ffmpeg takes, on the row
// workers: each range of row pairs is averaged down and centred (frame_shape)
// and then converted (yuv_frame) by one thread, while it is still in its cache.
// The bytes are those of shape_frame followed by rgba_to_yuv420 on one thread.
#pragma once

#include "tools/capture/frame_shape.h"
#include "tools/capture/row_workers.h"

#include <cstdint>
#include <vector>

// drawn: (width x height) * supersample RGBA, top row first; shaped is the
// scratch frame when the shape changes anything; yuv is resized to fit.
void frame_to_yuv420(row_workers& workers, const std::uint8_t* drawn, const frame_shape& shape,
                     std::vector<std::uint8_t>* shaped, std::vector<std::uint8_t>* yuv);
