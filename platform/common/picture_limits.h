// What pictures may cost. The demo's largest picture is 2048 x 2048 and all
// of its textures take about 100 MiB, kept to the end; a few hundred bytes of
// lying header must not make that gigabytes. What is bounded is the cost: the
// pixels of a picture and of its texture, and the bytes of all the textures
// together (with what the read-ahead holds for them); a side is bounded only
// by what GL takes, beyond which the loaders fit it. A picture beyond a limit
// is refused like a file of its kind that cannot be read.
#pragma once

// One picture, and the level 0 of the texture made of it: no more pixels
// than 4096 x 4096 (64 MiB at four bytes).
constexpr unsigned long long picture_max_pixels = 4096ULL * 4096;
// A side beyond any GL's largest texture, so that the decoders' row
// arithmetic stays small; the pixel bound is what holds a picture's cost.
constexpr unsigned picture_max_side = 1U << 16;

// Every texture made from a picture file, together: between two and three
// times what the demo's own pictures take.
constexpr unsigned long long texture_budget_bytes = 256ULL << 20;

// A driver keeps an RGB texture at four bytes a texel, as it keeps RGBA.
constexpr unsigned stored_texel_bytes = 4;

// Counts a new texture's bytes against the budget; false (and nothing
// counted) when they do not fit in what is left.
bool charge_texture_budget(unsigned long long bytes);
// Gives back bytes counted for a texture that was not made after all.
void refund_texture_budget(unsigned long long bytes);
// Makes the charge for a texture of cost bytes out of prepaid bytes charged
// for it before (by the read-ahead): the rest charged, or the surplus given
// back. False, and the prepaid bytes given back too, when the rest does not fit.
bool settle_texture_charge(unsigned long long cost, unsigned long long prepaid);
// Bytes counted so far.
unsigned long long texture_bytes_charged();
