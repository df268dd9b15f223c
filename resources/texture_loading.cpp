// The framework's texture loaders: BMP files through the auxiliary library's
// reader, PNG files through pngBind. A BMP that cannot be read ends the demo; a
// PNG that cannot be read leaves texture 0 in its slot and the demo goes on.
// The readers open each file once and say on stderr why one fails.
#include "framework/korvane.h"
#include "platform/common/texture_resample.h"
#include "platform/dib_reader.h"
#include "platform/fatal_error.h"
#include "platform/png_bind.h"

#include <cstdlib>

namespace {

// A side beyond the largest GL takes would leave the texture empty: such a
// picture is narrowed to it (nearest), as pngBind narrows a PNG.
void fit_to_gl(AUX_RGBImageRec* image)
{
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (max_size <= 0 || (image->sizeX <= max_size && image->sizeY <= max_size))
        return;
    const int width = image->sizeX < max_size ? image->sizeX : max_size;
    const int height = image->sizeY < max_size ? image->sizeY : max_size;
    auto* fitted = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * height * 3));
    if (!fitted)
        fatal_error("can't load some texture");
    resample_nearest(image->data, static_cast<unsigned>(image->sizeX),
                     static_cast<unsigned>(image->sizeY), fitted, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), 3);
    std::free(image->data);
    image->data = fitted;
    image->sizeX = width;
    image->sizeY = height;
}

} // namespace

int korvane::load_bmp_texture(const char* name, int slot, GLint filter)
{
    if (filter == 0)
        filter = GL_LINEAR;
    AUX_RGBImageRec* image = auxDIBImageLoad(name);
    if (!image)
        fatal_error("can't load some texture");

    fit_to_gl(image);

    glGenTextures(1, &textures[slot]);
    glBindTexture(GL_TEXTURE_2D, textures[slot]);
    // The reader's rows follow each other with no padding, so a row that is
    // not a multiple of 4 bytes would be skewed under GL's default alignment.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image->sizeX, image->sizeY, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image->data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);

    if (image->data)
        std::free(image->data);
    std::free(image);
    return 1;
}

int korvane::load_png_texture(const char* name, int slot, GLint filter)
{
    if (filter == 0)
        filter = GL_LINEAR;
    textures[slot] = pngBind(name, PNG_NOMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT, filter, filter);
    return 1;
}
