/*
 * Renders, reads back and compares textures for tests that share one GL context. A test builds the
 * wanted picture with picture_of or flipped, gets the actual one from drawn, and passes both to
 * difference, which yields text for a failure message. Pictures are tightly packed RGB bytes,
 * three per pixel. The functions that take a texture name leave that texture bound, so a test of
 * the binding has to call bound_texture before them.
 */
#include "tests/resources/texture_probe.h"

#include "platform/headless/egl_context.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace probe {

std::string temp_path(const std::string& name)
{
    // One folder per test program (ctest runs each test in a process of its
    // own), removed when the program ends.
    static const scratch_folder folder("quiradel-textures");
    return folder.file(name);
}

fixture::picture flipped(const fixture::picture& p)
{
    fixture::picture out{p.width, p.height, {}};
    const std::size_t row = static_cast<std::size_t>(p.width) * 3;
    // Testing before decrementing makes y run from height - 1 down to 0; a height of 2 copies row
    // 1, then row 0, and a height of 0 copies nothing.
    for (int y = p.height; y-- > 0;)
        out.rgb.insert(out.rgb.end(), p.rgb.begin() + static_cast<std::ptrdiff_t>(row * y),
                       p.rgb.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)));
    return out;
}

fixture::picture picture_of(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    fixture::picture p{width, height, {}};
    // 0xFF8000 becomes 255, 128, 0: each cast keeps the low eight bits, so anything above the red
    // byte is dropped.
    for (std::uint32_t c : pixels)
        p.rgb.insert(p.rgb.end(), {static_cast<std::uint8_t>(c >> 16),
                                   static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    return p;
}

fixture::picture drawn(GLuint texture)
{
    // With both matrices at identity, the corners at -1 and 1 are clip coordinates and the quad
    // fills the viewport whatever its size.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Replacing keeps the current colour and any earlier environment mode out of the result.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glFinish();

    const std::vector<std::uint8_t> rgba = headless::read_pixels();
    fixture::picture out{headless::gl_width(), headless::gl_height(), {}};
    // Drops every fourth byte, the alpha, since pictures hold RGB only.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        out.rgb.insert(out.rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return out;
}

GLint parameter(GLuint texture, GLenum name)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

GLint level_parameter(GLuint texture, int level, GLenum name)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

GLint bound_texture()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

namespace {

const char* const quadrant_names[] = {"top left", "top right", "bottom left", "bottom right"};

std::string describe(fixture::colour c)
{
    std::ostringstream out;
    // The int braces print channels as numbers; a byte-sized channel would be streamed as a
    // character.
    out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
    const fixture::file_quadrant which = fixture::identify(c);
    if (which.file >= 0)
        out << ", file " << which.file << " " << quadrant_names[which.quadrant];
    return out.str();
}

} // namespace

std::string difference(const fixture::picture& got, const fixture::picture& wanted)
{
    std::ostringstream out;
    // Sides come first, because the loop below reads both pictures at coordinates bounded by got
    // alone.
    if (got.width != wanted.width || got.height != wanted.height) {
        out << got.width << " x " << got.height << " where " << wanted.width << " x "
            << wanted.height << " was wanted";
        return out.str();
    }
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            const fixture::colour g = got.at(x, y);
            const fixture::colour w = wanted.at(x, y);
            if (g.r != w.r || g.g != w.g || g.b != w.b) {
                out << "texel (" << x << ", " << y << ") is " << describe(g) << " where "
                    << describe(w) << " was wanted";
                return out.str();
            }
        }
    return "";
}

} // namespace probe
