// The framework's two loaders in a real GL context: which file lands in which
// slot, how its picture stands in the texture, the filters and wrap it gets,
// and how each loader fails. Every file is a picture of four quadrants with a
// red channel of its own, so a texture read back tells its file and its corners.
#include "framework/korvane.h"
#include "tests/resources/bmp_bytes.h"
#include "tests/resources/texture_probe.h"
#include "tests/support/fixture_png.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/quadrant_picture.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

namespace {

using fixture::picture;
using fixture::quadrant_picture;
using fixture::quadrants_for;
using probe::difference;
using probe::flipped;

// One framework for all the tests: its table lives as long as the process,
// as the demo's does.
korvane& shared_framework()
{
    static korvane framework_object;
    return framework_object;
}

enum class loader { png, bmp };

// The file of picture `p` for a loader, written under a name of the test's own.
std::string write_file(loader kind, const std::string& name, const picture& p)
{
    const std::string path = probe::temp_path(name + (kind == loader::png ? ".png" : ".bmp"));
    const bool written = kind == loader::png ? fixture::write_png(path, p) : fixture::write_bmp(path, p);
    EXPECT_TRUE(written) << path;
    return path;
}

int load(korvane& framework_object, loader kind, const std::string& path, int slot, GLint filter)
{
    return kind == loader::png ? framework_object.load_png_texture(path.c_str(), slot, filter)
                               : framework_object.load_bmp_texture(path.c_str(), slot, filter);
}

// The texture a loader makes of a picture: a PNG's top row and a BMP's first
// stored row (the bottom of the picture) are texture row 0.
picture texture_of(loader kind, const picture& p)
{
    return kind == loader::png ? p : flipped(p);
}

struct slot_case {
    loader kind;
    int file;          // the file's quadrants, quadrants_for(file)
    int slot;
    int width;
    int height;
    GLint filter;      // as the caller passes it
    GLint filters;     // what minification and magnification become
};

// Sides that differ, so a texture made on its side shows; a filter of 0 on
// both paths; slots at both ends of the table and out of order.
const slot_case slot_cases[] = {
    {loader::png, 0, 0, 8, 4, 0, GL_LINEAR},
    {loader::bmp, 1, 1, 8, 4, 0, GL_LINEAR},
    {loader::png, 2, 12, 4, 8, GL_NEAREST, GL_NEAREST},
    {loader::bmp, 3, 11, 4, 8, GL_NEAREST, GL_NEAREST},
    {loader::bmp, 4, 34, 16, 2, GL_LINEAR, GL_LINEAR},
    {loader::png, 5, 99, 2, 16, GL_LINEAR, GL_LINEAR},
};

// A name GL never gave in these tests: a slot that no load names keeps it.
constexpr GLuint untouched = 0x70000;

TEST(texture_loading, each_slot_holds_its_own_file_as_the_file_stores_it)
{
    OPEN_TEST_GL(4, 4);
    korvane& framework_object = shared_framework();
    for (int slot = 0; slot < texture_slot_count; ++slot)
        framework_object.textures[slot] = untouched + static_cast<GLuint>(slot);
    std::vector<bool> loaded(texture_slot_count, false);
    for (const slot_case& c : slot_cases) {
        const picture file = quadrant_picture(c.width, c.height, quadrants_for(c.file));
        const std::string path = write_file(c.kind, "slot_" + std::to_string(c.slot), file);
        EXPECT_EQ(load(framework_object, c.kind, path, c.slot, c.filter), 1) << path;
        loaded[static_cast<std::size_t>(c.slot)] = true;
    }

    for (int slot = 0; slot < texture_slot_count; ++slot) {
        if (!loaded[static_cast<std::size_t>(slot)]) {
            EXPECT_EQ(framework_object.textures[slot], untouched + static_cast<GLuint>(slot))
                << "slot " << slot;
        }
    }
    for (const slot_case& c : slot_cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        const GLuint texture = framework_object.textures[c.slot];
        const picture file = quadrant_picture(c.width, c.height, quadrants_for(c.file));
        EXPECT_EQ(difference(fixture::read_texture(texture), texture_of(c.kind, file)), "");
        EXPECT_EQ(probe::parameter(texture, GL_TEXTURE_MIN_FILTER), c.filters);
        EXPECT_EQ(probe::parameter(texture, GL_TEXTURE_MAG_FILTER), c.filters);
        EXPECT_EQ(probe::parameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(probe::parameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
        // Opaque, and level 0 alone.
        EXPECT_TRUE(fixture::texture_is_opaque(texture));
        EXPECT_EQ(probe::level_parameter(texture, 1, GL_TEXTURE_WIDTH), 0);
    }
}

TEST(texture_loading, png_and_bmp_of_one_picture_are_mirrored)
{
    OPEN_TEST_GL(4, 4);
    korvane& framework_object = shared_framework();
    const picture file = quadrant_picture(4, 4, quadrants_for(6));
    ASSERT_EQ(load(framework_object, loader::png, write_file(loader::png, "mirror", file), 0, GL_NEAREST), 1);
    ASSERT_EQ(load(framework_object, loader::bmp, write_file(loader::bmp, "mirror", file), 1, GL_NEAREST), 1);
    // t = 0 is drawn at the bottom: the BMP's bottom row goes there and the
    // picture stands upright; the PNG's top row goes there and it stands on its head.
    EXPECT_EQ(difference(probe::drawn(framework_object.textures[1]), file), "");
    EXPECT_EQ(difference(probe::drawn(framework_object.textures[0]), flipped(file)), "");
}

TEST(texture_loading, png_of_100_by_60_becomes_128_by_64)
{
    OPEN_TEST_GL(4, 4);
    // Red counts columns and green rows, so every source pixel is its own.
    picture source{100, 60, {}};
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            source.rgb.insert(source.rgb.end(), {static_cast<std::uint8_t>(2 * x),
                                                 static_cast<std::uint8_t>(4 * y), 77});
    korvane& framework_object = shared_framework();
    framework_object.load_png_texture(write_file(loader::png, "100x60", source).c_str(), 5, GL_NEAREST);
    const picture texture = fixture::read_texture(framework_object.textures[5]);
    ASSERT_EQ(texture.width, 128);
    ASSERT_EQ(texture.height, 64);

    // Nearest resampling keeps every column and row, in order, each a source pixel.
    std::vector<int> columns;
    for (int x = 0; x < 128; ++x) {
        const fixture::colour texel = texture.at(x, 0);
        ASSERT_EQ(texel.b, 77);
        if (columns.empty() || columns.back() != texel.r / 2)
            columns.push_back(texel.r / 2);
    }
    std::vector<int> rows;
    for (int y = 0; y < 64; ++y) {
        const fixture::colour texel = texture.at(0, y);
        if (rows.empty() || rows.back() != texel.g / 4)
            rows.push_back(texel.g / 4);
    }
    std::vector<int> all_columns(100);
    std::vector<int> all_rows(60);
    for (int i = 0; i < 100; ++i)
        all_columns[static_cast<std::size_t>(i)] = i;
    for (int i = 0; i < 60; ++i)
        all_rows[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(columns, all_columns);
    EXPECT_EQ(rows, all_rows);
}

TEST(texture_loading, rgba_png_draws_opaque)
{
    OPEN_TEST_GL(2, 1);
    const std::uint8_t rgba[] = {200, 100, 50, 0, 10, 20, 30, 128};
    const std::string path = probe::temp_path("rgba.png");
    ASSERT_TRUE(fixture::write_png(path, 2, 1, 4, rgba));
    korvane& framework_object = shared_framework();
    framework_object.load_png_texture(path.c_str(), 0, GL_NEAREST);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const picture drawn = probe::drawn(framework_object.textures[0]);
    glDisable(GL_BLEND);
    EXPECT_EQ(difference(drawn, probe::picture_of(2, 1, {0xC86432, 0x0A141E})), "");
    EXPECT_TRUE(fixture::texture_is_opaque(framework_object.textures[0]));
}

TEST(texture_loading, missing_png_leaves_0_and_returns_1)
{
    OPEN_TEST_GL(4, 4);
    korvane& framework_object = shared_framework();
    framework_object.textures[7] = 42;
    EXPECT_EQ(framework_object.load_png_texture(probe::temp_path("never_written.png").c_str(), 7, 0), 1);
    EXPECT_EQ(framework_object.textures[7], 0u);
}

TEST(texture_loading, loading_into_a_used_slot_replaces_the_name_and_keeps_the_texture)
{
    OPEN_TEST_GL(4, 4);
    korvane& framework_object = shared_framework();
    const picture first_file = quadrant_picture(4, 4, quadrants_for(7));
    const picture second_file = quadrant_picture(4, 4, quadrants_for(8));
    load(framework_object, loader::png, write_file(loader::png, "reload_first", first_file), 3, 0);
    const GLuint first = framework_object.textures[3];
    load(framework_object, loader::bmp, write_file(loader::bmp, "reload_second", second_file), 3, 0);
    const GLuint second = framework_object.textures[3];
    EXPECT_NE(first, second);
    EXPECT_TRUE(glIsTexture(first));
    EXPECT_EQ(difference(fixture::read_texture(first), first_file), "");
    EXPECT_EQ(difference(fixture::read_texture(second), flipped(second_file)), "");
}

// Rows of 6 x 3 bytes: a four-byte alignment would start each row after the
// first two bytes late.
TEST(texture_loading, bmp_rows_that_are_not_a_multiple_of_4_bytes_are_not_skewed)
{
    OPEN_TEST_GL(4, 4);
    const picture file = quadrant_picture(6, 2, quadrants_for(9));
    korvane& framework_object = shared_framework();
    framework_object.load_bmp_texture(write_file(loader::bmp, "six_by_two", file).c_str(), 0, GL_NEAREST);
    EXPECT_EQ(difference(fixture::read_texture(framework_object.textures[0]), flipped(file)), "");
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
}

TEST(texture_loading, bmp_wider_than_gl_allows_is_narrowed_to_the_limit)
{
    OPEN_TEST_GL(4, 4);
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    const int width = max_size + 4;
    const fixture::quadrants q = quadrants_for(12);
    korvane& framework_object = shared_framework();
    ASSERT_EQ(framework_object.load_bmp_texture(
                  write_file(loader::bmp, "too_wide", quadrant_picture(width, 2, q)).c_str(), 0,
                  GL_NEAREST),
              1);
    const picture narrowed = fixture::read_texture(framework_object.textures[0]);
    ASSERT_EQ(narrowed.width, max_size);
    ASSERT_EQ(narrowed.height, 2);
    // The file's first stored row is the picture's bottom one.
    EXPECT_EQ(fixture::quadrant_of(q, narrowed.at(0, 0)), fixture::bottom_left);
    EXPECT_EQ(fixture::quadrant_of(q, narrowed.at(max_size - 1, 0)), fixture::bottom_right);
    EXPECT_EQ(fixture::quadrant_of(q, narrowed.at(0, 1)), fixture::top_left);
    EXPECT_EQ(fixture::quadrant_of(q, narrowed.at(max_size - 1, 1)), fixture::top_right);
}

TEST(texture_loading, bmp_that_cannot_be_read_ends_the_demo)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string garbage = probe::temp_path("garbage.bmp");
    bmp_bytes::write(garbage, {'B', 'M', 1, 2, 3});
    const std::string names[] = {probe::temp_path("never_written.bmp"), garbage};
    for (const std::string& name : names) {
        EXPECT_EXIT(
            {
                korvane& framework_object = shared_framework();
                framework_object.load_bmp_texture(name.c_str(), 0, 0);
            },
            testing::ExitedWithCode(1), "ERROR!: can't load some texture")
            << name;
    }
    EXPECT_EXIT(
        {
            korvane& framework_object = shared_framework();
            framework_object.load_bmp_texture(nullptr, 0, 0);
        },
        testing::ExitedWithCode(1), "can't load some texture");
}

} // namespace
