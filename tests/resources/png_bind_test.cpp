// pngBind in a real GL context: every kind of PNG file drawn as RGB, the
// mipmap chain, the wrap and filters it is given, the info record, the alpha
// mode, the side limit, and the files it refuses.
#include "platform/common/picture_limits.h"
#include "platform/png_bind.h"
#include "tests/resources/bmp_bytes.h"
#include "tests/resources/png_fixture.h"
#include "tests/resources/texture_probe.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/quadrant_picture.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

using fixture::picture;
using probe::difference;
using pixels = std::vector<std::uint32_t>;   // 0xRRGGBB, top row first

// A failed write is recorded by EXPECT_TRUE but doesn't stop the caller, which still gets the
// path. Reusing a name gives the same path, so callers choose distinct ones.
std::string png_file(const std::string& name, const png_fixture::picture& p)
{
    const std::string path = probe::temp_path(name + ".png");
    EXPECT_TRUE(png_fixture::write(path, p));
    return path;
}

std::string png_file(const std::string& name, const picture& p)
{
    const std::string path = probe::temp_path(name + ".png");
    EXPECT_TRUE(fixture::write_png(path, p));
    return path;
}

// Nearest magnification and, by default, nearest minification keep neighbouring colours from
// blending, so a drawn texel can be compared exactly.
GLuint bind_solid(const std::string& path, int mipmap = PNG_NOMIPMAPS, GLint min_filter = GL_NEAREST)
{
    return pngBind(path.c_str(), mipmap, PNG_SOLID, nullptr, GL_REPEAT, min_filter, GL_NEAREST);
}

// Every colour type and depth a PNG may have, drawn as RGB.
struct colour_case {
    // Used both in the file name and as the test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    png_fixture::picture file;
    pixels expected;   // file rows, top first
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of a dump of the struct's bytes.
void PrintTo(const colour_case& c, std::ostream* out)
{
    *out << c.name;
}

// The rows must already be packed as the depth demands, since nothing is converted here. Interlace
// and gamma keep their defaults; a case that needs them sets them on the returned picture.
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

// Takes 0 to 255, since a larger value would spill into the next channel. For example, 85 gives
// 0x555555.
std::uint32_t grey(int v)
{
    return static_cast<std::uint32_t>(v << 16 | v << 8 | v);
}

// These are the codes the PNG header itself uses, so they can go straight into the fixture's
// colour_type.
constexpr int grey_type = 0;
constexpr int rgb_type = 2;
constexpr int palette_type = 3;
constexpr int grey_alpha_type = 4;
constexpr int rgba_type = 6;

// Doubles as the palette of the indexed cases. The picture below is indices 0 1 2 3 over 3 2 1 0
// looked up in it; the reversed second row makes swapped rows or a wrong packing order show.
const pixels four_colours = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
const pixels palette_picture = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456,
                                0x123456, 0x0000FF, 0x00FF00, 0xFF0000};

// Red encodes the column and green the row, so no two pixels are alike and one put in the wrong
// place shows. At x 3, y 5 the channels are 96, 160 and (3 ^ 5) * 16 = 96, or 0x60A060. Eight by
// eight is one full interlace tile, so all seven passes carry pixels.
pixels interlaced_picture()
{
    pixels p;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            p.push_back(static_cast<std::uint32_t>(32 * x << 16 | 32 * y << 8 | (x ^ y) * 16));
    return p;
}

// Below 8 bits the leftmost pixel sits in the highest bits: palette_1's 0xB0 is 1011 and four
// padding bits, so indices 1, 0, 1, 1. Grey samples are scaled to the full range, so a 4-bit 5
// becomes 5 * 17 = 85 and a 2-bit 1 becomes 85 too. Where a case has alpha, the expected colour
// ignores it: the grey 90 with alpha 0 must still come out as 90, neither blended nor blackened.
std::vector<colour_case> colour_cases()
{
    png_fixture::picture interlaced = png_fixture::rgb(8, 8, interlaced_picture());
    interlaced.interlaced = true;
    png_fixture::picture gamma = png_fixture::rgb(4, 2, palette_picture);
    // Gamma maps 0 and 255 to themselves, so in this picture only the 0x123456 pixels can reveal a
    // correction. The same holds for the palette case below.
    gamma.gamma = 1.0;
    png_fixture::picture palette_gamma = png_of(palette_type, 8, 4, 2, {0, 1, 2, 3, 3, 2, 1, 0}, four_colours);
    palette_gamma.gamma = 0.2;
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
        // 16-bit samples come down to their nearest 8-bit value: 0x00FF is
        // 0.99 of an 8-bit step, so 1, where dropping the low byte would give 0.
        {"grey_16", png_of(grey_type, 16, 4, 1, {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0x00, 0xFF}),
         {grey(255), grey(0), grey(128), grey(1)}},
        {"grey_alpha_8", png_of(grey_alpha_type, 8, 2, 1, {90, 0, 200, 255}), {grey(90), grey(200)}},
        {"rgb_16", png_of(rgb_type, 16, 2, 1, {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0x01, 0x01, 0x80, 0x80, 0xFF, 0xFF}),
         {0xFF0080, 0x0180FF}},
        {"rgba_16", png_of(rgba_type, 16, 1, 1, {0x80, 0x80, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}), {0x80FF00}},
        {"rgb_interlaced", interlaced, interlaced_picture()},
        // No gamma correction: the samples are the colours.
        {"rgb_with_gamma", gamma, palette_picture},
    };
}

class png_colours : public testing::TestWithParam<colour_case> {};

TEST_P(png_colours, draw_their_rgb_colours)
{
    const colour_case& c = GetParam();
    OPEN_TEST_GL(c.file.width, c.file.height);
    const GLuint texture = bind_solid(png_file(std::string("colours_") + c.name, c.file));
    // Stops here on failure, as there would be no texture to read back or draw. The two checks
    // that follow are separate: first the texels as stored, then the picture as it reaches the
    // screen.
    ASSERT_NE(texture, 0u);
    const picture expected = probe::picture_of(c.file.width, c.file.height, c.expected);
    EXPECT_EQ(difference(fixture::read_texture(texture), expected), "");
    // Texture row 0, the file's top row, is drawn at the bottom.
    EXPECT_EQ(difference(probe::drawn(texture), probe::flipped(expected)), "");
}

INSTANTIATE_TEST_SUITE_P(files, png_colours, testing::ValuesIn(colour_cases()),
                         [](const testing::TestParamInfo<colour_case>& param) {
                             return std::string(param.param.name);
                         });

// A level of the chain made from a quadrant picture: where a side is still 2
// or more, each texel lies in one half of it; where it is 1, the texel is the
// mean of both halves. The quadrants' channels make every such mean exact.
picture chain_level(const fixture::quadrants& q, int width, int height)
{
    picture level{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Indices of the quadrants under this texel, 2 * row + column: 0 and 1 on top, 2 and 3
            // below. A side of length 1 accepts both halves. For an 8 x 2 picture, level 1 is 4 x
            // 1, so texel x = 1 covers quadrants 0 and 2; the final 1 x 1 level covers all four.
            std::vector<int> covered;
            for (int row : {0, 1})
                for (int column : {0, 1})
                    if ((height == 1 || row == (y < height / 2 ? 0 : 1)) &&
                        (width == 1 || column == (x < width / 2 ? 0 : 1)))
                        covered.push_back(2 * row + column);
            int sum[3] = {};
            for (int which : covered) {
                const fixture::colour c = q[static_cast<std::size_t>(which)];
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
            }
            // One, two or four, but never zero, because each axis matches at least one half. The
            // division is therefore always defined.
            const int n = static_cast<int>(covered.size());
            level.rgb.insert(level.rgb.end(), {static_cast<std::uint8_t>(sum[0] / n),
                                               static_cast<std::uint8_t>(sum[1] / n),
                                               static_cast<std::uint8_t>(sum[2] / n)});
        }
    return level;
}

// Sides are powers of two, so every halving is exact until a side reaches 1. An 8 x 2 picture goes
// 8 x 2, 4 x 1, 2 x 1, 1 x 1: four levels.
struct chain_case {
    int mipmap;
    int width;
    int height;
    GLint min_filter;
    int levels;   // down to 1 x 1 with mipmaps: 1 + log2 of the longer side
};

const chain_case chain_cases[] = {
    {PNG_SIMPLEMIPMAPS, 8, 2, GL_LINEAR, 4},
    {PNG_SIMPLEMIPMAPS, 2, 8, GL_NEAREST, 4},
    {PNG_SIMPLEMIPMAPS, 4, 4, GL_LINEAR, 3},
    {PNG_NOMIPMAPS, 4, 4, GL_LINEAR, 1},
};

TEST(png_bind, simple_mipmaps_build_the_box_filtered_chain_down_to_one_texel)
{
    OPEN_TEST_GL(4, 4);
    for (const chain_case& c : chain_cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                     (c.mipmap == PNG_NOMIPMAPS ? ", no mipmaps" : ", mipmaps"));
        const fixture::quadrants q = fixture::quadrants_for(10);
        // The mipmap mode is part of the name because 4 x 4 appears both with and without mipmaps.
        const std::string path = png_file(
            "chain_" + std::to_string(c.width) + "x" + std::to_string(c.height) + "_" + std::to_string(c.mipmap),
            fixture::quadrant_picture(c.width, c.height, q));
        const GLuint texture = bind_solid(path, c.mipmap, c.min_filter);
        ASSERT_NE(texture, 0u);
        // A shorter side stays at 1 once it is used up: at level 2 of the 8 x 2 picture, 2 >> 2 is
        // 0 and max makes it 1.
        for (int level = 0; level < c.levels; ++level)
            EXPECT_EQ(difference(fixture::read_texture(texture, level),
                                 chain_level(q, std::max(c.width >> level, 1), std::max(c.height >> level, 1))),
                      "")
                << "level " << level;
        // GL reports width 0 for a level that was never given an image. With no mipmaps this
        // checks that level 1 is absent.
        EXPECT_EQ(probe::level_parameter(texture, c.levels, GL_TEXTURE_WIDTH), 0) << "a level past the last";
        // The chain is uploaded under a mipmap filter; the caller's comes back.
        EXPECT_EQ(probe::parameter(texture, GL_TEXTURE_MIN_FILTER), c.min_filter);
    }
}

TEST(png_bind, fills_the_info_record_and_sets_the_wrap_and_filters_given)
{
    OPEN_TEST_GL(4, 4);
    // Three by five 16-bit grey samples take 3 * 5 * 2 = 30 bytes. The sides differ so that
    // swapping them would show, as do the two filters passed below.
    const std::string png = png_file("info", png_of(grey_type, 16, 3, 5, std::vector<std::uint8_t>(30, 0x40)));
    pngInfo info{};
    ASSERT_NE(pngBind(png.c_str(), PNG_NOMIPMAPS, PNG_SOLID, &info, GL_CLAMP, GL_NEAREST, GL_LINEAR), 0u);
    EXPECT_EQ(info.width, 3u);
    EXPECT_EQ(info.height, 5u);
    // Depth describes the file, still 16 though the texture is read as 8-bit colour, while
    // components describes the result: 3 for RGB, not the file's single grey channel.
    EXPECT_EQ(info.depth, 16u);
    EXPECT_EQ(info.alpha_bits, 0u);
    EXPECT_EQ(info.components, 3u);
    // The returned name was used up inside the assertion, so the texture is found through the
    // binding pngBind leaves behind.
    const GLuint texture = static_cast<GLuint>(probe::bound_texture());
    EXPECT_EQ(probe::parameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP);
    EXPECT_EQ(probe::parameter(texture, GL_TEXTURE_WRAP_T), GL_CLAMP);
    EXPECT_EQ(probe::parameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(probe::parameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

TEST(png_bind, alpha_mode_keeps_the_alpha)
{
    OPEN_TEST_GL(4, 4);
    png_fixture::picture p;
    p.width = 1;
    p.height = 1;
    p.colour_type = rgba_type;
    // Four different values, so swapped channels show, and an alpha far from 255, so one filled in
    // as opaque or multiplied into the colours shows too.
    p.rows = {9, 8, 7, 6};
    const std::string png = png_file("alpha_mode", p);
    pngInfo info{};
    const GLuint texture = pngBind(png.c_str(), PNG_NOMIPMAPS, PNG_ALPHA, &info, GL_REPEAT,
                                   GL_NEAREST, GL_NEAREST);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(info.components, 4u);
    std::uint8_t rgba[4] = {};
    // Reads whatever texture is bound, so it relies on pngBind leaving the new one bound.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(std::vector<std::uint8_t>(rgba, rgba + 4), (std::vector<std::uint8_t>{9, 8, 7, 6}));
}

TEST(png_bind, png_wider_than_gl_allows_is_narrowed_to_the_limit)
{
    OPEN_TEST_GL(4, 4);
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    // One column past GL's limit must still be within the reader's own limit, or the file would be
    // refused rather than narrowed.
    if (max_size + 1 > static_cast<GLint>(picture_max_side))
        GTEST_SKIP() << "GL takes textures wider than the reader's own limit";
    const int width = max_size + 1;
    const fixture::quadrants q = fixture::quadrants_for(11);
    const GLuint texture = bind_solid(png_file("too_wide", fixture::quadrant_picture(width, 2, q)));
    ASSERT_NE(texture, 0u);
    const picture narrowed = fixture::read_texture(texture);
    // The corner positions below are computed from max_size, so a wrong size must end the test
    // before they are looked up.
    ASSERT_EQ(narrowed.width, max_size);
    ASSERT_EQ(narrowed.height, 2);
    // Texel x shows source column x * width / max_size: the left half ends
    // where the source's does, at column width / 2.
    const int last_left = (width / 2 * max_size - 1) / width;
    // The two middle columns on the top row straddle the colour boundary, so a shift of one texel
    // there shows. With a limit of 4 and width 5, last_left is (2 * 4 - 1) / 5 = 1: texel 1 shows
    // source column 5 / 4 = 1, on the left, and texel 2 shows 10 / 4 = 2, on the right.
    const struct {
        int x, y;
        fixture::quadrant quadrant;
    } corners[] = {
        {0, 0, fixture::top_left},           {last_left, 0, fixture::top_left},
        {last_left + 1, 0, fixture::top_right}, {max_size - 1, 0, fixture::top_right},
        {0, 1, fixture::bottom_left},        {max_size - 1, 1, fixture::bottom_right},
    };
    for (const auto& corner : corners)
        EXPECT_EQ(fixture::quadrant_of(q, narrowed.at(corner.x, corner.y)), corner.quadrant)
            << "texel (" << corner.x << ", " << corner.y << ")";
}

// Files pngBind cannot use: 0 comes back and the name it generated stays bound.
struct failing_case {
    const char* name;
    std::vector<std::uint8_t> contents;   // written unless the case is about a missing file
    // Tells a missing file from an empty one: both have no contents, but only the empty one is
    // created.
    bool write = true;
};

// A file that can't be opened gives an empty vector. The character is held in an int so that a
// 0xFF byte isn't mistaken for EOF.
std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<std::uint8_t> bytes;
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
    // Width sits at byte 16 and height at 20, after the 8-byte signature and the chunk's length
    // and type. Both are big-endian: 30000 is stored as 00 00 75 30.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // The CRC covers the chunk's 4-byte type and 13 bytes of data, bytes 12 to 28, and is stored
    // from byte 29. Left stale, it would get the file refused for its checksum before the claimed
    // size was tried.
    const uLong crc = crc32(crc32(0, nullptr, 0), png.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

std::vector<failing_case> failing_cases()
{
    // The cases below are cut or altered copies of this one good file, so each differs from a
    // readable PNG only in the fault it names. It must hold at least the 33 bytes up to the end of
    // the header chunk.
    const std::vector<std::uint8_t> sound = file_bytes(
        png_file("sound_for_failures", fixture::quadrant_picture(4, 4, fixture::quadrants_for(12))));
    std::vector<std::uint8_t> bad_crc = sound;
    bad_crc[32] ^= 0xFF;   // last byte of the header chunk's CRC
    // Twenty bytes from the front end just after the width, before the height. Twenty off the back
    // remove the 12-byte end chunk and 8 bytes of the chunk before it.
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
        const std::string path = probe::temp_path(std::string("failing_") + c.name + ".png");
        // Clears a file left by an earlier run; otherwise the missing case could find one.
        std::remove(path.c_str());
        if (c.write)
            bmp_bytes::write(path, c.contents);
        // Starts from no texture, so a nonzero binding afterwards can only come from this call and
        // not from the previous case.
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(pngBind(path.c_str(), PNG_NOMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT, GL_LINEAR,
                          GL_LINEAR),
                  0u)
            << c.name;
        const GLint bound = probe::bound_texture();
        EXPECT_NE(bound, 0) << c.name;
        // GL counts a generated name as a texture only once it has been bound, so this holds for
        // more than a reserved number.
        EXPECT_TRUE(glIsTexture(static_cast<GLuint>(bound))) << c.name;
    }
    // A null path must end the same way as an unusable file: 0 returned, a new name bound.
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(pngBind(nullptr, PNG_NOMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT, GL_LINEAR, GL_LINEAR),
              0u);
    EXPECT_NE(probe::bound_texture(), 0);
}

} // namespace
