// The opening's 35 pictures, loaded from PNG files in the working directory:
// each file is a quadrant picture of its own colours, so a texture read back
// tells which file went into its slot and which way up it stands.
#include "framework/korvane.h"
#include "parts/parts.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/quadrant_picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

constexpr int pictures = 35;

// The file each slot is loaded from: sea and sky, seven phrases, then the
// logo's tiles, "logo" with frame, row and column each counted from 1, frame
// by frame and row by row.
std::string file_of_slot(int slot)
{
    const char* const sea_and_sky[] = {"mapocean.png", "mapecume2.png", "mapnuage.png",
                                       "mapbrume2.png"};
    if (slot < 4)
        return sea_and_sky[slot];
    if (slot < 11)
        return "phrase" + std::to_string(slot - 3) + ".png";
    const int tile = slot - 11;
    return "logo" + std::to_string(tile / 8 + 1) + std::to_string(tile / 4 % 2 + 1) +
           std::to_string(tile % 4 + 1) + ".png";
}

// File n of the set, wider than high so that a picture on its side shows too.
fixture::picture picture_of_file(int n)
{
    return fixture::quadrant_picture(8, 4, fixture::quadrants_for(n));
}

// Runs part1_init in a fresh directory holding the files for which `present`
// is true; returns what it returned.
int init_in_directory_with(bool present)
{
    const scratch_folder folder("quiradel-opening-pictures");
    const std::string at = folder.path() + "/";
    for (int n = 0; present && n < pictures; ++n)
        if (!fixture::write_png(at + file_of_slot(n), picture_of_file(n)))
            return -1;
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(folder.path().c_str()) != 0)
        return -1;
    const int ready = part1_init();
    if (chdir(here) != 0)
        return -1;
    return ready;
}

GLint parameter(GLuint texture, GLenum name)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

} // namespace

TEST(opening_pictures, every_slot_holds_its_file_right_way_up_with_its_filter)
{
    OPEN_TEST_GL(16, 16);
    if (!framework)
        framework = new korvane();
    ASSERT_EQ(init_in_directory_with(true), 1);

    for (int slot = 0; slot < pictures; ++slot) {
        const GLuint texture = framework->textures[slot];
        const fixture::picture got = fixture::read_texture(texture);
        ASSERT_EQ(got.width, 8) << "slot " << slot << " holds no picture of the set";
        ASSERT_EQ(got.height, 4) << "slot " << slot;
        const fixture::file_quadrant first = fixture::identify(got.at(0, 0));
        EXPECT_EQ(first.file, slot) << "slot " << slot << " holds "
                                    << (first.file < 0 ? "no file of the set"
                                                       : file_of_slot(first.file))
                                    << " instead of " << file_of_slot(slot);
        // The file's top row is texture row 0.
        EXPECT_EQ(got.rgb, picture_of_file(slot).rgb) << file_of_slot(slot) << " is not upright";

        // Only the first logo tile of all the logo tiles is filtered linearly.
        const GLint filter = slot <= 11 ? GL_LINEAR : GL_NEAREST;
        EXPECT_EQ(parameter(texture, GL_TEXTURE_MIN_FILTER), filter) << "slot " << slot;
        EXPECT_EQ(parameter(texture, GL_TEXTURE_MAG_FILTER), filter) << "slot " << slot;
        EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT) << "slot " << slot;
        EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT) << "slot " << slot;
    }
}

TEST(opening_pictures, missing_files_leave_empty_slots_and_the_scene_starts)
{
    OPEN_TEST_GL(16, 16);
    if (!framework)
        framework = new korvane();
    EXPECT_EQ(init_in_directory_with(false), 1);
    for (int slot = 0; slot < pictures; ++slot)
        EXPECT_EQ(framework->textures[slot], 0u) << "slot " << slot;
}
