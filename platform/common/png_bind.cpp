// pngBind: a PNG file straight into a new GL texture, on libpng and zlib.
//
// Implements, for any file libpng reads (every colour type and depth,
// interlaced or not):
// - mipmap: PNG_NOMIPMAPS uploads level 0 only; any other mode (the demo passes
//   PNG_SIMPLEMIPMAPS) uploads the whole chain down to 1 x 1, each level the
//   2 x 2 box average of the one above;
// - trans: PNG_ALPHA keeps the file's alpha; anything else (PNG_SOLID) gives an
//   opaque texture, alpha dropped (255 in every texel), grey and palette
//   widened, 16-bit samples scaled to 8;
// - sides that are not powers of two are resampled (nearest) up to the next
//   one, and none is left above GL_MAX_TEXTURE_SIZE;
// - the file's first row is texture row 0 (t = 0 at the top of the picture);
// - no gamma correction;
// - info, when given: the file's sides and bit depth, and the alpha bits and
//   components of the picture as the texture shows it (0 and 3 when solid).
// The texture is generated, bound, and its wrap and filters set before the file
// is read; on failure 0 is returned with that name still bound, and stderr
// says which file and why. Regular files only (a FIFO would hold the open);
// pictures within picture_limits.h and the texture budget.
// The texels come from the read-ahead (read_ahead.h) when it has read this
// very file, or are read here. Every texture is RGBA, a solid one with alpha
// 255 in every texel: a driver keeps an RGB texture at four bytes a texel
// too, but fills it by converting each texel, where RGBA from RGBA rows is a
// copy (on llvmpipe, 0.17 against 0.36 ms per MiB). Drawn, the two are the
// same: the alpha of either samples as 1.
// Dependencies: libpng and zlib (png_decode.cpp), OpenGL 1.1.
#include "platform/png_bind.h"

#include "platform/common/picture_file.h"
#include "platform/common/picture_limits.h"
#include "platform/common/png_texture.h"
#include "platform/common/read_ahead.h"
#include "platform/common/regular_file.h"

#include <cstdio>
#include <string>

namespace {

void upload(const png_texture& texture)
{
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A driver sizes a texture's storage by its filter when level 0 arrives.
    // Under a mipmap filter it makes room for the whole chain at once; under
    // the caller's plain filter it would make room for level 0 alone, then
    // copy everything into a larger store at the first draw.
    GLint filter = GL_LINEAR;
    if (texture.mipmaps) {
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    unsigned width = texture.width;
    unsigned height = texture.height;
    const unsigned char* level = texture.texels.get();
    for (GLint number = 0;; ++number) {
        glTexImage2D(GL_TEXTURE_2D, number, GL_RGBA, static_cast<GLsizei>(width),
                     static_cast<GLsizei>(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, level);
        if (!texture.mipmaps || (width == 1 && height == 1))
            break;
        level += static_cast<std::size_t>(width) * height * texel_bytes;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    if (texture.mipmaps)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

// The demo goes on without the picture; the viewer who wonders why a layer
// is blank finds the file here.
unsigned int refused(const char* name, const std::string& why)
{
    std::fprintf(stderr, "quiradel: cannot read the picture \"%s\": %s\n", name ? name : "",
                 why.c_str());
    return 0;
}

bool read_texture(const char* name, bool keep_alpha, bool mipmaps, unsigned max_side,
                  png_texture* texture, unsigned long long* prepaid, std::string* why)
{
    *prepaid = 0;
    const char* open_why = nullptr;
    picture_identity identity;
    std::FILE* file = open_regular_file(name, &identity, &open_why);
    if (!file) {
        *why = open_why;
        return false;
    }
    // The read-ahead only reads pictures in solid mode.
    const bool read =
        (!keep_alpha && read_ahead::take_png(name, mipmaps, max_side, identity, texture, prepaid)) ||
        read_png_texture(file, static_cast<unsigned long long>(identity.size), keep_alpha,
                         mipmaps, max_side, texture, why);
    std::fclose(file);
    return read;
}

} // namespace

unsigned int pngBind(const char* name, int mipmap, int trans, pngInfo* info, int wrap,
                     int minfilter, int magfilter)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minfilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magfilter);

    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    const unsigned limit = max_size > 0 ? static_cast<unsigned>(max_size) : 64;
    const bool mipmaps = mipmap != PNG_NOMIPMAPS;
    png_texture levels;
    std::string why;
    unsigned long long prepaid = 0;
    if (!read_texture(name, trans == PNG_ALPHA, mipmaps, limit, &levels, &prepaid, &why))
        return refused(name, why);
    // What the texture stores: four bytes a texel, solid or not, and the chain.
    if (!settle_texture_charge(png_texture_bytes(levels), prepaid))
        return refused(name, "the pictures loaded so far leave no room for it in the texture budget");
    upload(levels);

    if (info) {
        info->width = levels.file_width;
        info->height = levels.file_height;
        info->depth = levels.file_depth;
        info->alpha_bits = levels.components == 4 ? 8 : 0;
        info->components = levels.components;
    }
    return texture;
}
