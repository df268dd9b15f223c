// Whether a build draws the very same frames as the previous one: each
// build's quiradel-capture writes the frames at a few moments of the demo as
// PNG files, from the same run directory's pictures and music, and their
// MD5 sums are compared.
#pragma once

#include "bench/bench_setup.h"

// The moments, in demo seconds: one in each part.
constexpr double checked_frame_times[] = {30, 75, 100, 118};

// Notes "frame.<prefix>T" = the MD5 of each build's frame at T seconds, and
// the series "frames.identical" (how many of the moments agree) when there
// is a previous build.
void check_frames(const bench_options& options, bench_results* results);
