// The read-ahead with no worker thread, as the web runs it: the pictures
// read a slice at a time by step, after the files have arrived, and the
// chain of a mipmapped picture built a band of rows at a time; a reader that
// asks before step is done finishes what it began. Every level is the same
// bytes as a reader makes on the spot. The pictures are noise, so that a
// band halved from the wrong rows or written to the wrong place shows.
#include "platform/common/png_texture.h"
#include "platform/common/read_ahead.h"
#include "platform/png_bind.h"
#include "tests/resources/texture_probe.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/quadrant_picture.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using fixture::picture;

picture noise(int width, int height, unsigned seed)
{
    picture p;
    p.width = width;
    p.height = height;
    p.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    unsigned x = seed * 2654435761U + 1;
    for (auto& byte : p.rgb) {
        x = x * 1103515245U + 12345U;
        byte = static_cast<std::uint8_t>(x >> 16);
    }
    return p;
}

std::string write_noise(const std::string& name, int width, int height, unsigned seed)
{
    const std::string path = probe::temp_path("stepped_" + name);
    EXPECT_TRUE(fixture::write_png(path, noise(width, height, seed)));
    return path;
}

std::vector<unsigned char> texels_of(const png_texture& t)
{
    return {t.texels.get(), t.texels.get() + png_texture_bytes(t)};
}

png_texture read_whole(const std::string& path)
{
    png_texture t;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    EXPECT_TRUE(read_png_texture(file, static_cast<unsigned long long>(size), false, true, 16384, &t));
    std::fclose(file);
    return t;
}

TEST(png_texture, a_chain_built_in_bands_is_the_chain_built_at_once)
{
    struct band_case {
        int width;
        int height;
        unsigned rows;
    };
    // Bands of two rows, of an odd count (rounded down), larger than a
    // level, on a tall, a wide and a square picture.
    const band_case cases[] = {
        {16, 64, 2}, {16, 64, 7}, {64, 8, 6}, {32, 32, 1000}, {8, 128, 32}, {5, 12, 4},
    };
    for (const band_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " in bands of " +
                     std::to_string(c.rows));
        const std::string path = write_noise("bands.png", c.width, c.height, c.rows);
        const png_texture whole = read_whole(path);
        png_texture banded;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        ASSERT_TRUE(read_png_level_0(file, static_cast<unsigned long long>(size), false, true, 16384,
                                     &banded));
        std::fclose(file);
        mipmap_progress progress;
        int calls = 1;
        while (!build_mipmaps(banded, progress, c.rows))
            ++calls;
        // Many bands for a small band, one call when it spans every level.
        if (c.rows >= static_cast<unsigned>(2 * c.height))
            EXPECT_EQ(calls, 1);
        else
            EXPECT_GT(calls, 1);
        EXPECT_TRUE(texels_of(banded) == texels_of(whole));
    }
}

std::vector<picture> bind(const std::string& path, bool mipmaps)
{
    return fixture::texture_levels(pngBind(path.c_str(), mipmaps ? PNG_SIMPLEMIPMAPS : PNG_NOMIPMAPS, PNG_SOLID,
                                           nullptr, GL_REPEAT, GL_NEAREST, GL_NEAREST));
}

// The files the page says have arrived.
std::set<std::string> arrived_files;
bool arrived(const char* name)
{
    return arrived_files.count(name) != 0;
}

struct stepped_files {
    std::vector<std::string> paths;
    std::vector<planned_picture> pictures;
    picture_stage stage{};
    picture_plan plan{};
    std::vector<std::vector<picture>> spot;   // each read on the spot

    stepped_files()
    {
        // A chain of many bands (256 rows), a plain picture, a small chain.
        paths = {write_noise("tall.png", 16, 256, 1), write_noise("plain.png", 8, 8, 2),
                 write_noise("small.png", 4, 4, 3)};
        const picture_kind kinds[] = {picture_kind::png_mipmapped, picture_kind::png,
                                      picture_kind::png_mipmapped};
        for (std::size_t i = 0; i < paths.size(); ++i)
            pictures.push_back({paths[i].c_str(), kinds[i]});
        stage = {pictures.data(), pictures.size()};
        plan = {&stage, 1};
        for (const planned_picture& p : pictures)
            spot.push_back(bind(p.name, p.kind == picture_kind::png_mipmapped));
    }
    std::vector<std::vector<picture>> ahead()
    {
        std::vector<std::vector<picture>> got;
        for (const planned_picture& p : pictures)
            got.push_back(bind(p.name, p.kind == picture_kind::png_mipmapped));
        return got;
    }
    // Started stepped with those files arrived and stepped that many times,
    // then read as the demo reads them: the pictures, and what was counted.
    struct read_back {
        std::vector<std::vector<picture>> ahead;
        read_ahead::tally tally;
    };
    read_back step_and_read(const std::set<std::string>& there, int steps)
    {
        arrived_files = there;
        read_ahead::start_stepped(plan, arrived);
        for (int turn = 0; turn < steps; ++turn)
            read_ahead::step(0.0);
        read_back got{ahead(), read_ahead::so_far()};
        read_ahead::stop();
        return got;
    }
};

void expect_same(const std::vector<std::vector<picture>>& ahead,
                 const std::vector<std::vector<picture>>& spot)
{
    ASSERT_EQ(ahead.size(), spot.size());
    for (std::size_t i = 0; i < spot.size(); ++i) {
        ASSERT_EQ(ahead[i].size(), spot[i].size()) << "picture " << i;
        for (std::size_t level = 0; level < spot[i].size(); ++level)
            EXPECT_EQ(probe::difference(ahead[i][level], spot[i][level]), "")
                << "picture " << i << ", level " << level;
    }
}

TEST(read_ahead_stepped, steps_read_every_picture_ahead_to_the_same_texels)
{
    OPEN_TEST_GL(4, 4);
    stepped_files files;
    // One turn a call: level 0, then a band of 64 rows of the tall chain.
    const auto got = files.step_and_read({files.paths.begin(), files.paths.end()}, 40);
    EXPECT_EQ(got.tally.taken, 3);
    EXPECT_EQ(got.tally.on_the_spot, 0);
    EXPECT_FALSE(got.tally.worker_running);
    expect_same(got.ahead, files.spot);
}

TEST(read_ahead_stepped, a_chain_under_way_is_finished_by_its_reader)
{
    OPEN_TEST_GL(4, 4);
    stepped_files files;
    // Level 0 of the tall chain and one band below it.
    const auto got = files.step_and_read({files.paths.begin(), files.paths.end()}, 2);
    // The tall one taken as begun; the others were not read yet.
    EXPECT_EQ(got.tally.taken, 1);
    EXPECT_EQ(got.tally.on_the_spot, 2);
    expect_same(got.ahead, files.spot);
}

TEST(read_ahead_stepped, a_file_that_has_not_arrived_is_not_read)
{
    OPEN_TEST_GL(4, 4);
    stepped_files files;
    const auto got = files.step_and_read({files.paths[0]}, 40);
    EXPECT_EQ(got.tally.taken, 1);
    EXPECT_EQ(got.tally.on_the_spot, 2);
    expect_same(got.ahead, files.spot);
}

TEST(read_ahead_stepped, step_does_nothing_without_a_stepped_start)
{
    OPEN_TEST_GL(4, 4);
    stepped_files files;
    const int taken = read_ahead::so_far().taken;
    read_ahead::step(0.0);
    files.ahead();
    EXPECT_EQ(read_ahead::so_far().taken, taken);
}

} // namespace
