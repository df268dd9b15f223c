// From the decoded picture to the texture's levels. A picture whose sides are
// powers of two within the limit is decoded straight into the buffer that
// holds its chain; any other is resampled (nearest) into one. Each level is
// the 2 x 2 box average of the one above; the chain is made at once, or a
// band of rows at a time by a reader that has no thread for it.
// Dependencies: png_decode (libpng), texture_resample.
#include "platform/common/png_texture.h"

#include "platform/common/picture_limits.h"
#include "platform/common/png_decode.h"
#include "platform/common/texture_resample.h"

#include <algorithm>
#include <new>

std::size_t png_texture_bytes(const png_texture& texture)
{
    return texture.mipmaps ? mipmap_chain_bytes(texture.width, texture.height, texel_bytes)
                           : static_cast<std::size_t>(texture.width) * texture.height * texel_bytes;
}

namespace {

bool power_of_two(unsigned side)
{
    return (side & (side - 1)) == 0;
}

std::size_t level_bytes(unsigned width, unsigned height)
{
    return static_cast<std::size_t>(width) * height * texel_bytes + texel_buffer_spare;
}

// A picture that is already a texture's level 0 is decoded into a buffer
// that holds its whole chain.
std::size_t chain_bytes(unsigned width, unsigned height)
{
    if (!power_of_two(width) || !power_of_two(height))
        return level_bytes(width, height);
    return mipmap_chain_bytes(width, height, texel_bytes) + texel_buffer_spare;
}

} // namespace

bool read_png_level_0(std::FILE* file, unsigned long long file_size, bool keep_alpha,
                      bool mipmaps, unsigned max_side, png_texture* texture, std::string* why)
{
    *texture = png_texture{};
    png_picture picture;
    if (!decode_png(file, file_size, keep_alpha, &picture, why, mipmaps ? chain_bytes : level_bytes))
        return false;
    png_texture made;
    made.file_width = picture.width;
    made.file_height = picture.height;
    made.file_depth = picture.file_depth;
    made.components = picture.components;
    made.width = texture_side(picture.width, max_side);
    made.height = texture_side(picture.height, max_side);
    made.mipmaps = mipmaps;
    // Fitted up to powers of two, a picture within the bound can need a
    // texture of nearly twice its pixels each way.
    if (static_cast<unsigned long long>(made.width) * made.height > picture_max_pixels) {
        if (why)
            *why = "its texture would be larger than a picture may be";
        return false;
    }
    if (made.width == picture.width && made.height == picture.height) {
        made.texels = std::move(picture.pixels);
    } else {
        made.texels.reset(new (std::nothrow)
                              unsigned char[png_texture_bytes(made) + texel_buffer_spare]);
        if (!made.texels) {
            if (why)
                *why = "not enough memory";
            return false;
        }
        resample_nearest(picture.pixels.get(), picture.width, picture.height, made.texels.get(),
                         made.width, made.height, texel_bytes);
    }
    *texture = std::move(made);
    return true;
}

bool build_mipmaps(png_texture& texture, mipmap_progress& progress, unsigned rows)
{
    if (!texture.mipmaps)
        return true;
    if (progress.width == 0) {
        progress = mipmap_progress{};
        progress.width = texture.width;
        progress.height = texture.height;
    }
    // Each row of a level below comes from two rows of the one above, so a
    // band of an even number of rows halves on its own.
    unsigned left = rows < 2 ? 2 : rows & ~1U;
    while (left > 0 && (progress.width > 1 || progress.height > 1)) {
        const unsigned width = progress.width;
        const unsigned height = progress.height;
        const std::size_t row_bytes = static_cast<std::size_t>(width) * texel_bytes;
        unsigned char* level = texture.texels.get() + progress.level;
        unsigned char* below = level + row_bytes * height;
        // halve_box writes the halved sides back: these are spare copies.
        unsigned band_width = width;
        if (width > 1 && height > 1) {
            const unsigned band = std::min(left, height - progress.row);
            unsigned band_height = band;
            halve_box(level + row_bytes * progress.row, below + row_bytes / 2 * (progress.row / 2),
                      &band_width, &band_height, texel_bytes);
            progress.row += band;
            left -= band;
            if (progress.row < height)
                continue;
        } else {
            // A row or a column: small, and halved whole.
            unsigned band_height = height;
            halve_box(level, below, &band_width, &band_height, texel_bytes);
            left -= std::min(left, 2U);
        }
        progress.level += row_bytes * height;
        progress.width = width > 1 ? width / 2 : 1;
        progress.height = height > 1 ? height / 2 : 1;
        progress.row = 0;
    }
    return progress.width == 1 && progress.height == 1;
}

bool read_png_texture(std::FILE* file, unsigned long long file_size, bool keep_alpha,
                      bool mipmaps, unsigned max_side, png_texture* texture, std::string* why)
{
    if (!read_png_level_0(file, file_size, keep_alpha, mipmaps, max_side, texture, why))
        return false;
    unsigned width = texture->width;
    unsigned height = texture->height;
    unsigned char* level = texture->texels.get();
    while (mipmaps && (width > 1 || height > 1)) {
        unsigned char* next = level + static_cast<std::size_t>(width) * height * texel_bytes;
        halve_box(level, next, &width, &height, texel_bytes);
        level = next;
    }
    return true;
}
