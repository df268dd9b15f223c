// The framework's texture loaders: BMP files through the auxiliary library's
// reader, PNG files through pngBind. A BMP that cannot be read ends the demo; a
// PNG that cannot be read leaves texture 0 in its slot and the demo goes on.
// The readers open each file once, narrow what GL cannot hold and say on
// stderr why one fails.
#include "framework/korvane.h"
#include "platform/dib_reader.h"
#include "platform/fatal_error.h"
#include "platform/png_bind.h"

#include <cstdlib>

int korvane::load_bmp_texture(const char* name, int slot, GLint filter)
{
    if (filter == 0)
        filter = GL_LINEAR;
    AUX_RGBImageRec* image = auxDIBImageLoad(name);
    if (!image)
        fatal_error("can't load some texture");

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
