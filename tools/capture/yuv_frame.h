// RGBA frames into the planar Y'CbCr 4:2:0 that H.264 stores: BT.709
// coefficients, studio range (Y' 16 to 235, Cb and Cr 16 to 240), each chroma
// sample the average of the 2 x 2 pixels it covers. Converting here, on the
// feeding thread and its row workers, lets ffmpeg take 1.5 bytes a pixel through its pipe instead
// of 4, and spares it a conversion that it runs on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes of a frame: a full-size Y' plane, then Cb and Cr at half size each way.
std::size_t yuv420_size(int width, int height);

// width and height even; rgba top row first, no padding. yuv is resized to fit.
void rgba_to_yuv420(const std::uint8_t* rgba, int width, int height, std::vector<std::uint8_t>* yuv);
// The same for the pairs of rows [first_pair, end_pair) only (a chroma row
// each), into yuv, which holds yuv420_size bytes; ranges of pairs can so be
// converted on different threads.
void rgba_pairs_to_yuv420(const std::uint8_t* rgba, int width, int height, std::uint8_t* yuv, int first_pair,
                          int end_pair);
