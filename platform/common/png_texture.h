// A PNG file made into the levels of a texture, as pngBind uploads them: the
// sides fitted to powers of two, four bytes a texel, and with mipmaps the
// whole chain down to 1 x 1, each level right after the one above.
#pragma once

#include "platform/common/png_decode.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

struct png_texture {
    unsigned file_width = 0;    // the file's own size and bit depth
    unsigned file_height = 0;
    unsigned file_depth = 0;
    unsigned components = 0;    // of the texture: 3 (RGB, every fourth byte 255) or 4 (RGBA)
    unsigned width = 0;         // level 0
    unsigned height = 0;
    bool mipmaps = false;
    std::unique_ptr<unsigned char[]> texels;   // png_texture_bytes of them, and the spare
};

// Four bytes a texel, as the decoder lays out every pixel.
constexpr unsigned texel_bytes = png_pixel_bytes;

// The texels' buffer has this much to spare: a driver's store for a texture
// is a little larger than its texels, and with it the buffer of one picture,
// once freed, holds the store of the next picture of its size.
constexpr std::size_t texel_buffer_spare = 8192;

// The bytes of the texture's levels.
std::size_t png_texture_bytes(const png_texture& texture);

// Reads the rest of an open file of file_size bytes. max_side is the
// driver's largest texture side. False for a file that is not a sound PNG,
// or when memory runs out, with why in *why if asked; nothing is kept then.
bool read_png_texture(std::FILE* file, unsigned long long file_size, bool keep_alpha,
                      bool mipmaps, unsigned max_side, png_texture* texture,
                      std::string* why = nullptr);

// The same in two steps, for a reader that builds the chain a little at a
// time between frames: level 0 into a buffer that holds the whole chain,
// then the levels below a band of rows at a time. The levels come out the
// same bytes as read_png_texture's.
bool read_png_level_0(std::FILE* file, unsigned long long file_size, bool keep_alpha,
                      bool mipmaps, unsigned max_side, png_texture* texture,
                      std::string* why = nullptr);
struct mipmap_progress {
    unsigned width = 0;        // the level being halved, 0 before the first call
    unsigned height = 0;
    std::size_t level = 0;     // where it starts in the texels
    unsigned row = 0;          // its rows halved so far
};
// Halves up to `rows` rows (at least two) of the levels still to be made;
// true once the chain is whole (at once for a texture without mipmaps).
bool build_mipmaps(png_texture& texture, mipmap_progress& progress, unsigned rows);
