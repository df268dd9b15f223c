/*
 * Sets up the shared objects and textures that the pixel tests draw with, and computes where to
 * read the result. fill_slots writes through framework, so prepare_objects has to run first;
 * project touches no shared state.
 */
#include "tests/parts/part7/finale_fixture.h"

#include "framework/korvane.h"
#include "parts/part7/particle_system.h"

#include <cmath>

namespace finale_test {

GLuint solid_texture(rgb8 colour)
{
    const GLubyte texel[3] = {static_cast<GLubyte>(colour.r), static_cast<GLubyte>(colour.g),
                              static_cast<GLubyte>(colour.b)};
    GLubyte texels[4][3];
    for (auto& t : texels)
        for (int c = 0; c < 3; ++c)
            t[c] = texel[c];
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // A row is 6 bytes; the default alignment of 4 would step 8, skewing the second row and
    // reading past the array.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The default minifying filter needs mipmaps, and only level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    return name;
}

void prepare_objects(int width, int height)
{
    if (!framework)
        framework = new korvane();
    if (!particles)
        particles = new particle_system();
    framework->width = width;
    framework->height = height;
    for (int i = 0; i < particle_pool_size; ++i)
        particles->pool[i].life = 0;
    // Makes the next update step by 0 instead of by the time since an earlier test.
    particles->clock_started = false;
}

void fill_slots(const rgb8* colours, int count)
{
    for (int slot = 0; slot < count; ++slot)
        framework->textures[slot] = solid_texture(colours[slot]);
}

pixel_at project(double x, double y, double z, int width, int height)
{
    const double pi = std::acos(-1.0);
    // Half the 20 degree field of view.
    const double f = 1.0 / std::tan(10.0 * pi / 180.0);
    const double aspect = static_cast<double>(width) / height;
    const double ndc_x = x * f / aspect / -z;
    const double ndc_y = y * f / -z;
    // Eye-space y points up but rows count down, hence the flip. At width 128, x 0.03 and z -0.5
    // give ndc 0.34 and column 85.
    return {static_cast<int>(std::floor((ndc_x + 1.0) * 0.5 * width)),
            static_cast<int>(std::floor((1.0 - ndc_y) * 0.5 * height))};
}

} // namespace finale_test
