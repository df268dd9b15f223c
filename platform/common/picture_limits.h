// What pictures may cost. The demo's largest picture is 2048 x 2048 and all
// of its textures take about 75 MiB, kept to the end; a few hundred bytes of
// lying header must not make that gigabytes. A picture beyond a limit is
// refused like a file of its kind that cannot be read.
#pragma once

// One picture: no side above this, and no more pixels than 2048 x 4096.
constexpr unsigned picture_max_side = 4096;
constexpr unsigned long long picture_max_pixels = 2048ULL * 4096;

// Every texture made from a picture file, together: between three and four
// times what the demo's own pictures take.
constexpr unsigned long long texture_budget_bytes = 256ULL << 20;

// Counts a new texture's bytes against the budget; false (and nothing
// counted) when they do not fit in what is left.
bool charge_texture_budget(unsigned long long bytes);
// Bytes counted so far.
unsigned long long texture_bytes_charged();
