// pngBind: a PNG file straight into a new GL texture, on libpng and zlib.
//
// Implements, for any file libpng reads (every colour type and depth,
// interlaced or not):
// - mipmap: PNG_NOMIPMAPS uploads level 0 only; any other mode (the demo passes
//   PNG_SIMPLEMIPMAPS) uploads the whole chain down to 1 x 1, each level the
//   2 x 2 box average of the one above;
// - trans: PNG_ALPHA gives an RGBA texture; anything else (PNG_SOLID) gives RGB,
//   alpha dropped, grey and palette widened, 16-bit samples scaled to 8;
// - sides that are not powers of two are resampled (nearest) up to the next
//   one, and none is left above GL_MAX_TEXTURE_SIZE;
// - the file's first row is texture row 0 (t = 0 at the top of the picture);
// - no gamma correction;
// - info, when given: the file's sides and bit depth, the alpha bits and the
//   components of the texture.
// The texture is generated, bound, and its wrap and filters set before the file
// is read; on failure 0 is returned with that name still bound, and stderr
// says which file and why. Regular files only (a FIFO would hold the open);
// pictures within picture_limits.h and the texture budget.
// Dependencies: libpng and zlib (png_decode.cpp), OpenGL 1.1.
#include "platform/png_bind.h"

#include "platform/common/png_decode.h"
#include "platform/common/regular_file.h"
#include "platform/common/texture_resample.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

void upload(unsigned char* pixels, unsigned width, unsigned height, unsigned components,
            bool mipmaps)
{
    const GLenum format = components == 4 ? GL_RGBA : GL_RGB;
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows have no padding, and the small mipmap levels are narrower than 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A driver sizes a texture's storage by its filter when level 0 arrives.
    // Under a mipmap filter it makes room for the whole chain at once; under
    // the caller's plain filter it would make room for level 0 alone, then
    // copy everything into a larger store at the first draw.
    GLint filter = GL_LINEAR;
    if (mipmaps) {
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    GLint level = 0;
    glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(format), static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, format, GL_UNSIGNED_BYTE, pixels);
    while (mipmaps && (width > 1 || height > 1)) {
        // Level 0 is in GL now, so its buffer can hold the smaller levels.
        halve_box(pixels, &width, &height, components);
        glTexImage2D(GL_TEXTURE_2D, ++level, static_cast<GLint>(format),
                     static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, format,
                     GL_UNSIGNED_BYTE, pixels);
    }
    if (mipmaps)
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

bool read_file(const char* name, bool keep_alpha, png_picture* picture, std::string* why)
{
    const char* open_why = nullptr;
    long long size = 0;
    std::FILE* file = open_regular_file(name, &size, &open_why);
    if (!file) {
        *why = open_why;
        return false;
    }
    const bool read =
        decode_png(file, static_cast<unsigned long long>(size), keep_alpha, picture, why);
    std::fclose(file);
    return read;
}

// Level 0 and, with mipmaps, the chain below it: about a third more.
unsigned long long texture_bytes(unsigned width, unsigned height, unsigned components,
                                 bool mipmaps)
{
    unsigned long long bytes = 0;
    for (;;) {
        bytes += static_cast<unsigned long long>(width) * height * components;
        if (!mipmaps || (width == 1 && height == 1))
            return bytes;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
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

    png_picture picture;
    std::string why;
    if (!read_file(name, trans == PNG_ALPHA, &picture, &why))
        return refused(name, why);

    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    const unsigned limit = max_size > 0 ? static_cast<unsigned>(max_size) : 64;
    const unsigned width = texture_side(picture.width, limit);
    const unsigned height = texture_side(picture.height, limit);
    const bool mipmaps = mipmap != PNG_NOMIPMAPS;
    if (!charge_texture_budget(texture_bytes(width, height, picture.components, mipmaps)))
        return refused(name, "the pictures loaded so far leave no room for it in the texture budget");
    unsigned char* pixels = picture.pixels.get();
    std::unique_ptr<unsigned char[]> fitted;
    if (width != picture.width || height != picture.height) {
        fitted.reset(new (std::nothrow)
                         unsigned char[static_cast<std::size_t>(width) * height *
                                       picture.components]);
        if (!fitted)
            return refused(name, "not enough memory");
        resample_nearest(pixels, picture.width, picture.height, fitted.get(), width, height,
                         picture.components);
        picture.pixels.reset();
        pixels = fitted.get();
    }
    upload(pixels, width, height, picture.components, mipmaps);

    if (info) {
        info->width = picture.width;
        info->height = picture.height;
        info->depth = picture.file_depth;
        info->alpha_bits = picture.components == 4 ? 8 : 0;
        info->components = picture.components;
    }
    return texture;
}
