/*
 * Uploads packed RGB bytes as GL textures, a solid colour being a one-texel strip and a strip a
 * one-row picture, and leaves the new texture bound.
 */
#include "tests/support/fixture_textures.h"

namespace fixture {

GLuint rgb_texture(int width, int height, const unsigned char* rgb)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows have no padding: 3 texels take 9 bytes, where GL's default alignment of 4 would step
    // 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return name;
}

GLuint strip_texture(const std::vector<colour>& texels)
{
    // The texels are read as one run of bytes from the first one's r, so the vector must not be
    // empty.
    return rgb_texture(static_cast<int>(texels.size()), 1, &texels.front().r);
}

GLuint solid_texture(colour c)
{
    return strip_texture({c});
}

} // namespace fixture
