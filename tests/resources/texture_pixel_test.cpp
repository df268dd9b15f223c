// Texture loading in a real GL context: the two loaders and pngBind, their
// textures read back and drawn.
#include "framework/korvane.h"
#include "platform/png_bind.h"
#include "tests/resources/bmp_bytes.h"
#include "tests/resources/png_fixture.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <zlib.h>

#include <cstdio>

#include <ostream>
#include <string>
#include <vector>

namespace {

using pixels = std::vector<std::uint32_t>;   // 0xRRGGBB, top row (or texture row 0) first

std::string path_of(const std::string& name)
{
    return testing::TempDir() + "texture_" + name;
}

// Nothing is masked, so each part must be within 0 to 255; 256 in green would add 1 to red.
std::uint32_t pack(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

// Draws the bound texture over the whole framebuffer, texels replacing the
// colour: s = 0 at the left, t = 0 at the bottom.
pixels draw(GLuint texture)
{
    // With both matrices at identity the quad from -1 to 1 covers the whole viewport. A texture of
    // the framebuffer's size then puts one texel on each pixel, which is what lets the tests
    // compare exact colours.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    // Pixels the quad leaves out, or lets through when blending is on, show as blue.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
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
    // Switches texturing off but leaves the texture bound, and callers may query it after this
    // returns.
    glDisable(GL_TEXTURE_2D);
    glFinish();

    const std::vector<std::uint8_t> rgba = test_gl::frame();
    pixels out;
    // Four bytes a pixel, of which the alpha is dropped.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        out.push_back(pack(rgba[i], rgba[i + 1], rgba[i + 2]));
    return out;
}

// Rows of a picture in the other order.
pixels flipped(const pixels& p, int width)
{
    pixels out;
    // Counts down from the last row and stops after row 0: 16 pixels of width 4 copy rows 3, 2, 1,
    // 0. The width must not be 0, and pixels beyond the last whole row would be left out.
    for (std::size_t row = p.size() / width; row-- > 0;)
        out.insert(out.end(), p.begin() + row * width, p.begin() + (row + 1) * width);
    return out;
}

// One mipmap level as GL returns it. A level that was never made has width and height 0 and no
// texels.
struct texture_image {
    int width = 0;
    int height = 0;
    pixels texels;   // texture row 0 first
};

// Reads a level back from GL without drawing it, so filters and orientation on screen play no
// part. The texture stays bound afterwards.
texture_image texels_of(GLuint texture, int level = 0)
{
    texture_image image;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &image.height);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
    // GL's default of 4 would pad rows: at 3 texels a row is 9 bytes but would take 12, and three
    // rows would run to 33 bytes in a buffer of 27.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!rgb.empty())
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        image.texels.push_back(pack(rgb[i], rgb[i + 1], rgb[i + 2]));
    return image;
}

// Binds the texture to ask about it, so it changes what bound_texture returns.
GLint parameter(GLuint texture, GLenum name)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// One framework for all the tests: its table lives as long as the process,
// as the demo's does.
korvane& shared_framework()
{
    // Built on the first call. Its texture slots keep their values from test to test, so each test
    // loads a slot before it reads it.
    static korvane framework_object;
    return framework_object;
}

GLint bound_texture()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

// A 4 x 4 picture, top row first, every pixel its own colour.
const pixels picture_4x4 = {
    0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF,
    0x800000, 0x008000, 0x000080, 0x808080,
    0xFFFF00, 0x00FFFF, 0xFF00FF, 0x000000,
    0x404040, 0xC0C0C0, 0x102030, 0x302010,
};

// A failed write is recorded but does not stop the test, as gtest's fatal assertions work only in
// functions returning void.
std::string write_png(const std::string& name, const png_fixture::picture& p)
{
    const std::string path = path_of(name + ".png");
    EXPECT_TRUE(png_fixture::write(path, p));
    return path;
}

// A 24-bit bottom-up BMP of a picture given top row first.
std::string write_bmp(const std::string& name, int width, int height, const pixels& picture)
{
    // Header, depth and compression keep their defaults: an info header, 24 bits, uncompressed.
    bmp_bytes::dib d;
    d.width = width;
    d.height = height;
    // Rounds the row up to a multiple of 4 bytes: a width of 3 has 9 bytes and gets (9 + 3) / 4 *
    // 4 = 12, while a width of 4 has 12 and keeps them.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // A positive height means the bottom row is stored first, so the picture is walked from its
    // last row up.
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = picture[static_cast<std::size_t>(row * width + x)];
            d.pixels.push_back(static_cast<std::uint8_t>(c));
            d.pixels.push_back(static_cast<std::uint8_t>(c >> 8));
            d.pixels.push_back(static_cast<std::uint8_t>(c >> 16));
        }
        // Adds what the row lacks to the stride, 3 zeros for a width of 3 and none for 4.
        d.pixels.resize(d.pixels.size() + stride - static_cast<std::size_t>(width) * 3, 0);
    }
    const std::string path = path_of(name + ".bmp");
    bmp_bytes::write(path, bmp_bytes::file(d));
    return path;
}

// Pins the orientation of both loaders: the same picture ends up upright from a BMP and upside
// down from a PNG. Code that draws with these textures depends on that difference.
TEST(texture_loading, png_and_bmp_of_one_picture_are_mirrored)
{
    OPEN_TEST_GL(4, 4);
    korvane& framework_object = shared_framework();
    const std::string png = write_png("mirror", png_fixture::rgb(4, 4, picture_4x4));
    const std::string bmp = write_bmp("mirror", 4, 4, picture_4x4);
    // For a PNG the result 1 does not show that a texture was made, as a missing file gives 1 as
    // well; the texels compared below do.
    ASSERT_EQ(framework_object.load_png_texture(png.c_str(), 0, GL_NEAREST), 1);
    ASSERT_EQ(framework_object.load_bmp_texture(bmp.c_str(), 1, GL_NEAREST), 1);

    // The PNG's top row and the BMP's first stored (bottom) row are texture row 0.
    EXPECT_EQ(texels_of(framework_object.textures[0]).texels, picture_4x4);
    EXPECT_EQ(texels_of(framework_object.textures[1]).texels, flipped(picture_4x4, 4));

    // Texture row 0 is drawn at the bottom, so the BMP looks like the source and the PNG is its
    // mirror image.
    const pixels from_png = draw(framework_object.textures[0]);
    const pixels from_bmp = draw(framework_object.textures[1]);
    EXPECT_EQ(from_bmp, picture_4x4);
    EXPECT_EQ(from_png, flipped(from_bmp, 4));
}

TEST(texture_loading, png_of_100_by_60_becomes_128_by_64)
{
    OPEN_TEST_GL(4, 4);
    pixels source;
    // Red encodes the column and green the row, so any texel tells where it came from. The factors
    // keep the largest values, 198 and 236, within a byte, and blue is the same everywhere.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            source.push_back(pack(2 * x, 4 * y, 77));
    const std::string png = write_png("100x60", png_fixture::rgb(100, 60, source));
    korvane& framework_object = shared_framework();
    framework_object.load_png_texture(png.c_str(), 5, GL_NEAREST);
    const texture_image image = texels_of(framework_object.textures[5]);
    ASSERT_EQ(image.width, 128);
    ASSERT_EQ(image.height, 64);

    // Nearest resampling keeps every column and row, in order, each a source pixel.
    std::vector<int> columns;
    // Follows the first texture row, where green is 0, so the low 16 bits must be exactly 77; a
    // blend of two rows would show there. Shifting by 17 halves the red and gives the column back:
    // red 100 comes from column 50. Repeats of the last column are skipped, since 128 texels share
    // 100 columns.
    for (int x = 0; x < 128; ++x) {
        const std::uint32_t texel = image.texels[static_cast<std::size_t>(x)];
        ASSERT_EQ(texel & 0xFFFF, 77u);
        if (columns.empty() || columns.back() != static_cast<int>(texel >> 17))
            columns.push_back(static_cast<int>(texel >> 17));
    }
    std::vector<int> rows;
    // The same down the left edge, one texel every 128. Green divided by 4 is the source row, so
    // 236 means row 59.
    for (int y = 0; y < 64; ++y) {
        const std::uint32_t texel = image.texels[static_cast<std::size_t>(y) * 128];
        if (rows.empty() || rows.back() != static_cast<int>((texel >> 8 & 0xFF) / 4))
            rows.push_back(static_cast<int>((texel >> 8 & 0xFF) / 4));
    }
    // The expected lists are simply 0 to 99 and 0 to 59. A column or row that was lost, out of
    // order or met twice apart would make the lists differ.
    std::vector<int> all_columns(100);
    std::vector<int> all_rows(60);
    for (int i = 0; i < 100; ++i)
        all_columns[static_cast<std::size_t>(i)] = i;
    for (int i = 0; i < 60; ++i)
        all_rows[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(columns, all_columns);
    EXPECT_EQ(rows, all_rows);
}

TEST(texture_loading, png_wider_than_gl_allows_is_narrowed_to_the_limit)
{
    OPEN_TEST_GL(4, 4);
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (max_size + 1 > 32768)
        GTEST_SKIP() << "GL takes textures wider than the reader's own limit";
    // One pixel beyond the limit and one row high. A single colour throughout means that narrowing
    // cannot change a texel, whichever source pixels it takes.
    const std::string png =
        write_png("too_wide", png_fixture::rgb(max_size + 1, 1, pixels(max_size + 1, 0x336699)));
    const GLuint texture = pngBind(png.c_str(), PNG_NOMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT,
                                   GL_NEAREST, GL_NEAREST);
    ASSERT_NE(texture, 0u);
    const texture_image image = texels_of(texture);
    EXPECT_EQ(image.width, max_size);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.texels.front(), 0x336699u);
    EXPECT_EQ(image.texels.back(), 0x336699u);
}

TEST(texture_loading, rgba_png_draws_opaque)
{
    OPEN_TEST_GL(2, 1);
    png_fixture::picture p;
    p.width = 2;
    p.height = 1;
    p.colour_type = 6;   // RGBA
    // The alphas are 0 and 128, so each pixel would look different if its alpha reached the
    // texture.
    p.rows = {200, 100, 50, 0, 10, 20, 30, 128};
    const std::string png = write_png("rgba", p);
    korvane& framework_object = shared_framework();
    framework_object.load_png_texture(png.c_str(), 0, GL_NEAREST);

    // With blending on, alpha 0 would leave the first pixel the blue that draw clears to. Getting
    // the file's colours means the texture counts as opaque.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const pixels drawn = draw(framework_object.textures[0]);
    glDisable(GL_BLEND);
    EXPECT_EQ(drawn, (pixels{pack(200, 100, 50), pack(10, 20, 30)}));
    GLint alpha_bits = -1;
    // Asks about the texture draw left bound. No alpha bits means the alpha was dropped on
    // loading, not merely set to 255.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alpha_bits);
    EXPECT_EQ(alpha_bits, 0);
}

// Every colour type and depth a PNG may have, drawn as RGB.
struct colour_case {
    const char* name;
    png_fixture::picture file;
    pixels expected;   // file rows, top first
};

void PrintTo(const colour_case& c, std::ostream* out)
{
    *out << c.name;
}

// Rows are taken as stored, so below 8 bits one byte holds several pixels and at 16 bits a sample
// takes two. A palette or alpha left empty writes no such chunk.
png_fixture::picture png_of(int type, int depth, int width, int height, std::vector<std::uint8_t> rows,
                            pixels palette = {}, std::vector<std::uint8_t> alpha = {})
{
    png_fixture::picture p;
    p.width = width;
    p.height = height;
    p.colour_type = type;
    p.depth = depth;
    p.rows = std::move(rows);
    p.palette = std::move(palette);
    p.palette_alpha = std::move(alpha);
    return p;
}

std::uint32_t grey(int v)
{
    return pack(v, v, v);
}

// PNG's own codes, sums of 1 for a palette, 2 for colour and 4 for alpha: 3 is a palette of
// colours and 6 is colour with alpha.
constexpr int grey_type = 0;
constexpr int rgb_type = 2;
constexpr int palette_type = 3;
constexpr int grey_alpha_type = 4;
constexpr int rgba_type = 6;

const pixels four_colours = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
// What the indexes 0, 1, 2, 3 and then 3, 2, 1, 0 select from four_colours. The two rows differ,
// so a flipped picture is noticed.
const pixels palette_picture = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456,
                                0x123456, 0x0000FF, 0x00FF00, 0xFF0000};

// Eight by eight is the size of one Adam7 block, so each of the seven passes carries pixels. Red
// and green give the column and row, so a pixel put in the wrong place shows as a wrong colour.
pixels interlaced_picture()
{
    pixels p;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            p.push_back(pack(32 * x, 32 * y, (x ^ y) * 16));
    return p;
}

std::vector<colour_case> colour_cases()
{
    // The rows are the same as for a plain picture; the flag alone makes libpng spread them over
    // the passes when writing.
    png_fixture::picture interlaced = png_fixture::rgb(8, 8, interlaced_picture());
    interlaced.interlaced = true;
    png_fixture::picture gamma = png_fixture::rgb(4, 2, palette_picture);
    // The chunk changes no sample, so the expected colours are those of the plain file. A reader
    // that corrected for gamma would alter the middle values, such as those of 0x123456.
    gamma.gamma = 1.0;
    png_fixture::picture palette_gamma = png_of(palette_type, 8, 4, 2, {0, 1, 2, 3, 3, 2, 1, 0}, four_colours);
    palette_gamma.gamma = 0.2;
    // Small samples widen to the full range: 4-bit 5 becomes 5 * 17 = 85, and 0x1B in 2 bits is 0,
    // 1, 2, 3, or 0, 85, 170, 255. Bits are read from the top, so 0xB0 in palette_1 is 1, 0, 1, 1.
    // A 16-bit 0x8080 comes down to 128. The transparent palette expects its plain colours, as
    // these textures are loaded solid.
    return {
        {"rgb_8", png_fixture::rgb(4, 2, palette_picture), palette_picture},
        {"palette_8", png_of(palette_type, 8, 4, 2, {0, 1, 2, 3, 3, 2, 1, 0}, four_colours), palette_picture},
        {"palette_4", png_of(palette_type, 4, 4, 2, {0x01, 0x23, 0x32, 0x10}, four_colours), palette_picture},
        {"palette_1", png_of(palette_type, 1, 4, 2, {0xB0, 0x40}, {0x102030, 0xF0E0D0}),
         {0xF0E0D0, 0x102030, 0xF0E0D0, 0xF0E0D0, 0x102030, 0xF0E0D0, 0x102030, 0x102030}},
        {"palette_with_transparency", png_of(palette_type, 8, 4, 2, {0, 1, 2, 3, 3, 2, 1, 0}, four_colours, {0, 128, 255, 10}),
         palette_picture},
        {"palette_with_gamma", palette_gamma, palette_picture},
        {"grey_8", png_of(grey_type, 8, 4, 2, {0, 85, 170, 255, 17, 34, 51, 68}),
         {grey(0), grey(85), grey(170), grey(255), grey(17), grey(34), grey(51), grey(68)}},
        {"grey_4", png_of(grey_type, 4, 4, 2, {0x05, 0xAF, 0x12, 0x34}),
         {grey(0), grey(85), grey(170), grey(255), grey(17), grey(34), grey(51), grey(68)}},
        {"grey_2", png_of(grey_type, 2, 4, 2, {0x1B, 0xE4}),
         {grey(0), grey(85), grey(170), grey(255), grey(255), grey(170), grey(85), grey(0)}},
        {"grey_1", png_of(grey_type, 1, 4, 2, {0xA0, 0x50}),
         {grey(255), grey(0), grey(255), grey(0), grey(0), grey(255), grey(0), grey(255)}},
        // 16-bit samples come down to their nearest 8-bit value.
        {"grey_16", png_of(grey_type, 16, 4, 1, {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0x01, 0x01}),
         {grey(255), grey(0), grey(128), grey(1)}},
        {"grey_alpha_8", png_of(grey_alpha_type, 8, 2, 1, {90, 0, 200, 255}), {grey(90), grey(200)}},
        {"rgb_16", png_of(rgb_type, 16, 2, 1, {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0x01, 0x01, 0x80, 0x80, 0xFF, 0xFF}),
         {pack(255, 0, 128), pack(1, 128, 255)}},
        {"rgba_16", png_of(rgba_type, 16, 1, 1, {0x80, 0x80, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}), {pack(128, 255, 0)}},
        {"rgb_interlaced", interlaced, interlaced_picture()},
        // No gamma correction: the samples are the colours.
        {"rgb_with_gamma", gamma, palette_picture},
    };
}

class png_colours : public testing::TestWithParam<colour_case> {};

TEST_P(png_colours, draw_their_rgb_colours)
{
    const colour_case& c = GetParam();
    // The framebuffer takes the file's size, so that draw compares pixel for pixel.
    OPEN_TEST_GL(c.file.width, c.file.height);
    const std::string png = write_png(std::string("colours_") + c.name, c.file);
    const GLuint texture = pngBind(png.c_str(), PNG_NOMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT,
                                   GL_NEAREST, GL_NEAREST);
    ASSERT_NE(texture, 0u);
    // Reading the texture first separates a wrong decoding from a wrong drawing: the former fails
    // both checks, the latter just the second.
    EXPECT_EQ(texels_of(texture).texels, c.expected);
    // Texture row 0, the file's top row, is drawn at the bottom.
    EXPECT_EQ(draw(texture), flipped(c.expected, c.file.width));
}

INSTANTIATE_TEST_SUITE_P(files, png_colours, testing::ValuesIn(colour_cases()),
                         [](const testing::TestParamInfo<colour_case>& param) {
                             return std::string(param.param.name);
                         });

// A filter of 0 must come out as linear for minifying and magnifying alike, while an explicit
// filter is kept. Slots 0 and 1 get 0, slots 2 and 3 nearest, each pair with one PNG and one BMP.
TEST(texture_loading, filter_0_gives_linear_on_both_paths)
{
    OPEN_TEST_GL(4, 4);
    korvane& framework_object = shared_framework();
    const std::string png = write_png("filters", png_fixture::rgb(4, 4, picture_4x4));
    const std::string bmp = write_bmp("filters", 4, 4, picture_4x4);
    framework_object.load_png_texture(png.c_str(), 0, 0);
    framework_object.load_bmp_texture(bmp.c_str(), 1, 0);
    framework_object.load_png_texture(png.c_str(), 2, GL_NEAREST);
    framework_object.load_bmp_texture(bmp.c_str(), 3, GL_NEAREST);
    for (int slot = 0; slot < 4; ++slot) {
        const GLuint texture = framework_object.textures[slot];
        const GLint wanted = slot < 2 ? GL_LINEAR : GL_NEAREST;
        EXPECT_EQ(parameter(texture, GL_TEXTURE_MIN_FILTER), wanted) << "slot " << slot;
        EXPECT_EQ(parameter(texture, GL_TEXTURE_MAG_FILTER), wanted) << "slot " << slot;
        EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT) << "slot " << slot;
        EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT) << "slot " << slot;
    }
}

TEST(texture_loading, missing_png_leaves_0_and_returns_1)
{
    OPEN_TEST_GL(4, 4);
    korvane& framework_object = shared_framework();
    // A value that no load put there, so the 0 below shows that the failed load wrote to the slot.
    framework_object.textures[7] = 42;
    // The result is 1 even though nothing was loaded; a caller can see the failure from the slot
    // alone.
    EXPECT_EQ(framework_object.load_png_texture(path_of("never_written.png").c_str(), 7, 0), 1);
    EXPECT_EQ(framework_object.textures[7], 0u);
}

TEST(texture_loading, loading_into_a_used_slot_replaces_the_name_and_keeps_the_texture)
{
    OPEN_TEST_GL(4, 4);
    korvane& framework_object = shared_framework();
    const std::string png = write_png("reload", png_fixture::rgb(4, 4, picture_4x4));
    const std::string bmp = write_bmp("reload", 4, 4, picture_4x4);
    framework_object.load_png_texture(png.c_str(), 3, 0);
    // Kept because the next load overwrites the slot, and with it the framework's copy of this
    // name.
    const GLuint first = framework_object.textures[3];
    framework_object.load_bmp_texture(bmp.c_str(), 3, 0);
    const GLuint second = framework_object.textures[3];
    EXPECT_NE(first, second);
    // The load does not delete the earlier texture, and its texels are still the PNG's. Code that
    // reloads a slot and wants the memory back has to delete the old name itself.
    EXPECT_TRUE(glIsTexture(first));
    EXPECT_EQ(texels_of(first).texels, picture_4x4);
    EXPECT_EQ(texels_of(second).texels, flipped(picture_4x4, 4));
}

// Rows of 3 x 3 bytes: a four-byte alignment would read each row from the
// wrong place.
TEST(texture_loading, bmp_rows_that_are_not_a_multiple_of_4_bytes_are_not_skewed)
{
    OPEN_TEST_GL(4, 4);
    const pixels picture = {0xFF0000, 0x00FF00, 0x0000FF,
                            0x112233, 0x445566, 0x778899,
                            0xAABBCC, 0xDDEEFF, 0x010203};
    const std::string bmp = write_bmp("three_by_three", 3, 3, picture);
    korvane& framework_object = shared_framework();
    framework_object.load_bmp_texture(bmp.c_str(), 0, GL_NEAREST);
    // The rows start at bytes 0, 9 and 18; read with an alignment of 4 they would be taken from 0,
    // 12 and 24.
    const texture_image image = texels_of(framework_object.textures[0]);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.texels, flipped(picture, 3));
    // The alignment is shared GL state, so after the load it must stand at 4, GL's default, for
    // later uploads.
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
}

TEST(texture_loading, bmp_that_cannot_be_read_ends_the_demo)
{
    // The threadsafe style runs the test binary anew for each death test instead of going on from
    // a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string garbage = path_of("garbage.bmp");
    // The right magic, but five bytes do not fill the 14-byte file header.
    bmp_bytes::write(garbage, {'B', 'M', 1, 2, 3});
    const std::string names[] = {path_of("never_written.bmp"), garbage};
    for (const std::string& name : names) {
        // Both the exit code 0 and the message on standard error have to match. The exit happens
        // in the child process, so the loop goes on to the next name.
        EXPECT_EXIT(
            {
                korvane& framework_object = shared_framework();
                framework_object.load_bmp_texture(name.c_str(), 0, 0);
            },
            testing::ExitedWithCode(0), "ERROR!: can't load some texture")
            << name;
    }
    // Apart from the loop because a std::string cannot hold a null pointer.
    EXPECT_EXIT(
        {
            korvane& framework_object = shared_framework();
            framework_object.load_bmp_texture(nullptr, 0, 0);
        },
        testing::ExitedWithCode(0), "can't load some texture");
}

TEST(png_bind, simple_mipmaps_build_the_box_filtered_chain)
{
    OPEN_TEST_GL(4, 4);
    const pixels picture = {pack(0, 0, 0), pack(255, 0, 10), pack(100, 100, 100), pack(0, 0, 0),
                            pack(1, 2, 3), pack(0, 255, 20), pack(50, 60, 70), pack(3, 3, 3)};
    const std::string png = write_png("mipmaps", png_fixture::rgb(4, 2, picture));
    // A 4 x 2 picture has levels of 4 x 2, 2 x 1 and 1 x 1. The second is the average of 2 x 2
    // blocks; the third has only one row left to average.
    const GLuint chained = pngBind(png.c_str(), PNG_SIMPLEMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT,
                                   GL_LINEAR, GL_LINEAR);
    ASSERT_NE(chained, 0u);
    const texture_image level1 = texels_of(chained, 1);
    const texture_image level2 = texels_of(chained, 2);
    EXPECT_EQ(level1.width, 2);
    EXPECT_EQ(level1.height, 1);
    // (0 + 255 + 1 + 0 + 2) / 4 rounds to 64, and so on.
    EXPECT_EQ(level1.texels, (pixels{pack(64, 64, 8), pack(38, 41, 43)}));
    EXPECT_EQ(level2.width, 1);
    EXPECT_EQ(level2.height, 1);
    // Level 1's two texels averaged with halves rounded up: (64 + 38) / 2 = 51, (64 + 41) / 2 =
    // 52.5 to 53, (8 + 43) / 2 = 25.5 to 26.
    EXPECT_EQ(level2.texels, (pixels{pack(51, 53, 26)}));
    // The chain is uploaded under a mipmap filter; the caller's comes back.
    EXPECT_EQ(parameter(chained, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    // The filter asked for decides how the texture is sampled, not how the chain is built, so the
    // last level must be the same.
    const GLuint nearest = pngBind(png.c_str(), PNG_SIMPLEMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT,
                                   GL_NEAREST, GL_LINEAR);
    EXPECT_EQ(parameter(nearest, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(texels_of(nearest, 2).texels, level2.texels);

    const GLuint single = pngBind(png.c_str(), PNG_NOMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT,
                                  GL_LINEAR, GL_LINEAR);
    // Without mipmaps there is no level 1, and GL reports its width as 0.
    EXPECT_EQ(texels_of(single, 1).width, 0);
}

TEST(png_bind, fills_the_info_record)
{
    OPEN_TEST_GL(4, 4);
    // Two bytes a sample: 3 * 5 * 2 = 30. Sides that differ would show width and height swapped.
    png_fixture::picture p = png_of(grey_type, 16, 3, 5, std::vector<std::uint8_t>(30, 0x40));
    const std::string png = write_png("info", p);
    pngInfo info{};
    ASSERT_NE(pngBind(png.c_str(), PNG_NOMIPMAPS, PNG_SOLID, &info, GL_CLAMP, GL_NEAREST, GL_LINEAR), 0u);
    EXPECT_EQ(info.width, 3u);
    EXPECT_EQ(info.height, 5u);
    // The depth is the file's, 16 bits, while the components below are the texture's: grey is
    // reported as 3 in solid mode.
    EXPECT_EQ(info.depth, 16u);
    EXPECT_EQ(info.alpha_bits, 0u);
    EXPECT_EQ(info.components, 3u);
    // The name returned was used up by the assertion, but pngBind leaves the new texture bound.
    const GLuint texture = static_cast<GLuint>(bound_texture());
    EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_T), GL_CLAMP);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

// The counterpart of the solid mode: the same kind of file gives 4 components, and the alpha 6
// comes back unchanged.
TEST(png_bind, alpha_mode_keeps_the_alpha)
{
    OPEN_TEST_GL(4, 4);
    png_fixture::picture p;
    p.width = 1;
    p.height = 1;
    p.colour_type = rgba_type;
    p.rows = {9, 8, 7, 6};
    const std::string png = write_png("alpha_mode", p);
    pngInfo info{};
    const GLuint texture = pngBind(png.c_str(), PNG_NOMIPMAPS, PNG_ALPHA, &info, GL_REPEAT,
                                   GL_NEAREST, GL_NEAREST);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(info.components, 4u);
    std::uint8_t rgba[4] = {};
    // Reads whichever texture is bound, here the one pngBind has just made.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(std::vector<std::uint8_t>(rgba, rgba + 4), (std::vector<std::uint8_t>{9, 8, 7, 6}));
}

// Files pngBind cannot use: 0 comes back and the name it generated stays bound.
struct failing_case {
    const char* name;
    std::vector<std::uint8_t> contents;   // written unless the case is about a missing file
    bool write = true;
};

std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<std::uint8_t> bytes;
    // The character is an int so that a byte of 0xFF is not taken for the end of the file. A file
    // that did not open gives an empty vector.
    for (int c; file && (c = std::fgetc(file)) != EOF;)
        bytes.push_back(static_cast<std::uint8_t>(c));
    if (file)
        std::fclose(file);
    return bytes;
}

// The file with other sides in its header, and the header's CRC made right.
std::vector<std::uint8_t> with_size(std::vector<std::uint8_t> png, std::uint32_t width,
                                    std::uint32_t height)
{
    // Width and height follow the 8-byte signature and the chunk's 4-byte length and 4-byte type,
    // so they are at 16 and 20, high byte first. The file must reach at least to byte 32, the end
    // of the header chunk.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // The CRC covers the type and the 13 data bytes, 17 in all from offset 12, and is stored right
    // behind them at 29. With it correct, the sizes themselves are what has to be refused.
    const uLong crc = crc32(crc32(0, nullptr, 0), png.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

std::vector<failing_case> failing_cases()
{
    // Made by libpng and read back, so the cases below damage a file that is otherwise whole.
    const std::vector<std::uint8_t> sound =
        file_bytes(write_png("sound_for_failures", png_fixture::rgb(4, 4, picture_4x4)));
    std::vector<std::uint8_t> bad_crc = sound;
    bad_crc[32] ^= 0xFF;   // last byte of the header chunk's CRC
    // Eight bytes are the signature alone, and 20 stop after the width. Dropping the last 20 takes
    // the 12-byte end chunk, the 4-byte CRC of the image data and the last 4 bytes of the data
    // itself.
    return {
        {"missing", {}, false},
        {"empty", {}},
        {"not_a_png", {'B', 'M', 0, 0, 0, 0}},
        {"signature_only", std::vector<std::uint8_t>(sound.begin(), sound.begin() + 8)},
        {"cut_in_header", std::vector<std::uint8_t>(sound.begin(), sound.begin() + 20)},
        {"cut_in_pixels", std::vector<std::uint8_t>(sound.begin(), sound.end() - 20)},
        {"header_crc_broken", bad_crc},
        {"claims_too_many_pixels", with_size(sound, 30000, 30000)},
        // 8000 x 8000 is within the limits, but no hundred bytes inflate to 192 MB.
        {"claims_more_than_the_file_holds", with_size(sound, 8000, 8000)},
    };
}

TEST(png_bind, failures_return_0_and_leave_the_new_name_bound)
{
    OPEN_TEST_GL(4, 4);
    for (const failing_case& c : failing_cases()) {
        const std::string path = path_of(std::string("failing_") + c.name + ".png");
        // A file left by an earlier run would otherwise stand in for the missing one.
        std::remove(path.c_str());
        if (c.write)
            bmp_bytes::write(path, c.contents);
        // Unbinds first, so a name found bound afterwards must come from this call and not from
        // the case before.
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(pngBind(path.c_str(), PNG_NOMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT, GL_LINEAR,
                          GL_LINEAR),
                  0u)
            << c.name;
        const GLint bound = bound_texture();
        EXPECT_NE(bound, 0) << c.name;
        // A generated name counts as a texture only once it has been bound, so this holds although
        // no image was loaded.
        EXPECT_TRUE(glIsTexture(static_cast<GLuint>(bound))) << c.name;
    }
    // A null name has to behave like a file that cannot be read: 0 comes back, but a new name is
    // bound.
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(pngBind(nullptr, PNG_NOMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT, GL_LINEAR, GL_LINEAR),
              0u);
    EXPECT_NE(bound_texture(), 0);
}

} // namespace
