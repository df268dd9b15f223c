// The opening's 35 pictures: each file lands in its slot with its filter.
// Every fixture file is one pixel whose colour names the slot it belongs in.
#include "framework/korvane.h"
#include "parts/parts.h"
#include "tests/support/fixture_png.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

std::string picture_file(int slot)
{
    if (slot == 0)
        return "mapocean.png";
    if (slot == 1)
        return "mapecume2.png";
    if (slot == 2)
        return "mapnuage.png";
    if (slot == 3)
        return "mapbrume2.png";
    if (slot < 11)
        return "phrase" + std::to_string(slot - 3) + ".png";
    const int tile = slot - 11;
    return "logo" + std::to_string(tile / 8 + 1) + std::to_string(tile / 4 % 2 + 1) +
           std::to_string(tile % 4 + 1) + ".png";
}

std::uint8_t slot_mark(int slot)
{
    return static_cast<std::uint8_t>(7 * slot + 3);
}

} // namespace

TEST(opening_pictures, every_file_lands_in_its_slot_with_its_filter)
{
    OPEN_TEST_GL(16, 16);
    if (!framework)
        framework = new korvane();

    char dir[] = "/tmp/opening_pictures_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    for (int slot = 0; slot < 35; ++slot) {
        const std::uint8_t pixel[3] = {slot_mark(slot), 0, 200};
        ASSERT_TRUE(fixture::write_png(std::string(dir) + "/" + picture_file(slot), 1, 1, 3, pixel));
    }
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    const int ready = part1_init();
    ASSERT_EQ(chdir(here), 0);
    for (int slot = 0; slot < 35; ++slot)
        std::remove((std::string(dir) + "/" + picture_file(slot)).c_str());
    rmdir(dir);
    ASSERT_EQ(ready, 1);

    for (int slot = 0; slot < 35; ++slot) {
        ASSERT_TRUE(glIsTexture(framework->textures[slot])) << "slot " << slot;
        glBindTexture(GL_TEXTURE_2D, framework->textures[slot]);
        std::uint8_t texel[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
        EXPECT_EQ(texel[0], slot_mark(slot)) << picture_file(slot) << " in slot " << slot;
        // Only the first logo tile of all the logo tiles is filtered linearly.
        const GLint filter = slot <= 11 ? GL_LINEAR : GL_NEAREST;
        GLint min_filter = 0;
        GLint mag_filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag_filter);
        EXPECT_EQ(min_filter, filter) << "slot " << slot;
        EXPECT_EQ(mag_filter, filter) << "slot " << slot;
    }
}

TEST(opening_pictures, missing_files_leave_empty_slots_and_the_scene_starts)
{
    OPEN_TEST_GL(16, 16);
    if (!framework)
        framework = new korvane();
    char dir[] = "/tmp/opening_nothing_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    const int ready = part1_init();
    ASSERT_EQ(chdir(here), 0);
    rmdir(dir);
    EXPECT_EQ(ready, 1);
    for (int slot = 0; slot < 35; ++slot)
        EXPECT_EQ(framework->textures[slot], 0u) << "slot " << slot;
}
