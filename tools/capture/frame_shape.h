// From the frame the demo drew to the frame written: a supersampled frame is
// averaged down in N x N boxes, and a padded one centred on black. Done on the
// writing threads, so the renderer only copies the frame into the queue.
#pragma once

#include <cstdint>
#include <vector>

struct frame_shape {
    int supersample = 1;   // the drawn frame is this many times the picture each way
    int width = 0;         // the picture
    int height = 0;
    int frame_width = 0;   // the frame written, the picture centred in it
    int frame_height = 0;

    bool changes_nothing() const
    {
        return supersample == 1 && frame_width == width && frame_height == height;
    }
};

// rgba is the drawn frame, (width x height) * supersample, top row first; out is
// resized to frame_width x frame_height RGBA.
void shape_frame(const std::uint8_t* rgba, const frame_shape& shape, std::vector<std::uint8_t>* out);
// The same for the written rows [first, end) only, into out, which holds the
// whole frame; ranges of rows can so be shaped on different threads.
void shape_rows(const std::uint8_t* rgba, const frame_shape& shape, std::uint8_t* out, int first, int end);
