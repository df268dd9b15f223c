/*
 * Builds four-colour test pictures, stores them as PNG, BMP or GL textures, and reads textures
 * back to check them. quadrants_for turns a file number into four colours and quadrant_picture
 * paints them; identify goes the other way, from a colour to file and quadrant, by trying the
 * colours quadrants_for gives. Quadrants are numbered across and then down, and quadrants_for and
 * quadrant_picture must agree on that order. The functions that read textures back restore the
 * caller's GL_TEXTURE_2D binding.
 */
#include "tests/support/quadrant_picture.h"

#include "tests/support/fixture_png.h"

#include <cstdio>
#include <cstdlib>

namespace fixture {

colour picture::at(int x, int y) const
{
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

namespace {

// Green tells left from right, blue top from bottom; each further sixteen files
// take the first sixteen's reds with levels of their own, 30 or more apart from
// every other file's.
constexpr unsigned char quadrant_levels[3][2] = {{50, 200}, {95, 155}, {20, 230}};

unsigned char file_red(int n)
{
    // n runs from 0 to 15, which gives reds from 20 to 230 and so fits a byte.
    return static_cast<unsigned char>(20 + 14 * n);
}

bool near(colour a, colour b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

void put_u16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

void put_u32(std::vector<std::uint8_t>& out, unsigned value)
{
    put_u16(out, value & 0xffff);
    put_u16(out, value >> 16);
}

} // namespace

quadrants quadrants_for(int n)
{
    // The table has three rows of levels, so n must be 0 to 47. File 17 takes row 1 and red 34;
    // its bottom left quadrant, i = 2, gets green 95 and blue 155.
    const unsigned char* level = quadrant_levels[n / 16];
    quadrants q{};
    for (int i = 0; i < 4; ++i)
        q[static_cast<std::size_t>(i)] = {file_red(n % 16), level[i % 2], level[i / 2]};
    return q;
}

picture quadrant_picture(int width, int height, const quadrants& q)
{
    picture p{width, height, {}};
    p.rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Halves round down, so an odd column or row goes right or to the bottom: a width of 5
            // has 2 columns left and 3 right.
            const int which = (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
            const colour c = q[static_cast<std::size_t>(which)];
            p.rgb.insert(p.rgb.end(), {c.r, c.g, c.b});
        }
    return p;
}

int quadrant_of(const quadrants& q, colour c, int tolerance)
{
    for (int i = 0; i < 4; ++i)
        if (near(q[static_cast<std::size_t>(i)], c, tolerance))
            return i;
    return -1;
}

file_quadrant identify(colour c, int tolerance)
{
    for (int n = 0; n < quadrant_files; ++n) {
        const int which = quadrant_of(quadrants_for(n), c, tolerance);
        if (which >= 0)
            return {n, which};
    }
    return {-1, -1};
}

bool write_png(const std::string& path, const picture& p)
{
    return write_png(path, p.width, p.height, 3, p.rgb.data());
}

bool write_bmp(const std::string& path, const picture& p)
{
    // BMP rows are padded to a multiple of 4 bytes: 3 pixels make 9 bytes, and (9 + 3) / 4 * 4
    // gives 12.
    const unsigned row_bytes = (static_cast<unsigned>(p.width) * 3 + 3) / 4 * 4;
    const unsigned image_bytes = row_bytes * static_cast<unsigned>(p.height);
    std::vector<std::uint8_t> file{'B', 'M'};
    // The pixels follow a 14-byte file header and a 40-byte info header, hence 54 here and as
    // their offset below.
    put_u32(file, 54 + image_bytes);
    put_u32(file, 0);
    put_u32(file, 54);
    put_u32(file, 40);   // BITMAPINFOHEADER
    put_u32(file, static_cast<unsigned>(p.width));
    put_u32(file, static_cast<unsigned>(p.height));   // positive: bottom row first
    put_u16(file, 1);
    put_u16(file, 24);
    put_u32(file, 0);   // BI_RGB
    put_u32(file, image_bytes);
    put_u32(file, 2835);
    put_u32(file, 2835);
    put_u32(file, 0);
    put_u32(file, 0);
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) {
            const colour c = p.at(x, y);
            file.insert(file.end(), {c.b, c.g, c.r});
        }
        file.resize(file.size() + (row_bytes - static_cast<unsigned>(p.width) * 3), 0);
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose stands first so that the file is closed after a short write too, and an error while
    // flushing counts as a failure.
    return std::fclose(out) == 0 && written;
}

GLuint texture(const picture& p)
{
    return rgb_texture(p.width, p.height, p.rgb.data());
}

picture read_texture(GLuint name, int level)
{
    picture p;
    // Binding an unused name can create a texture, so such a name returns a 0 x 0 picture before
    // any bind.
    if (!glIsTexture(name))
        return p;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &p.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &p.height);
    p.rgb.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    // rgb is sized for rows without padding, so GL must not pad them; its default of 4 is set
    // again afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!p.rgb.empty())
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return p;
}

std::vector<picture> texture_levels(GLuint name)
{
    std::vector<picture> levels;
    for (int level = 0;; ++level) {
        picture p = read_texture(name, level);
        // A level that does not exist reads back with width 0 and ends the loop: a full chain from
        // 4 x 4 gives three pictures.
        if (p.width == 0)
            return levels;
        levels.push_back(std::move(p));
    }
}

bool texture_is_opaque(GLuint name, int level)
{
    if (!glIsTexture(name))
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    // RGBA rows are multiples of 4 bytes already, so the default pack alignment adds no padding.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (!rgba.empty())
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    // Without texels the loop below would find nothing wrong, so an empty level has to start as
    // false.
    bool opaque = !rgba.empty();
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        opaque = opaque && rgba[i] == 255;
    return opaque;
}

} // namespace fixture
