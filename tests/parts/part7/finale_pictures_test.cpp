// The finale's ten pictures: each file from data/ lands in its own slot, the
// right way up, filtered linearly; without the files the part still starts.
#include "framework/korvane.h"
#include "parts/parts.h"
#include "tests/parts/part7/finale_fixture.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/quadrant_picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct slot_file {
    int slot;
    const char* file;
};

constexpr slot_file pictures[] = {
    {0, "data/maparbre1.png"}, {1, "data/flare.png"},      {2, "data/aile.png"},
    {3, "data/flare_mask.png"}, {4, "data/aile_mask.png"}, {5, "data/flare2.png"},
    {6, "data/flare3.png"},    {7, "data/maparbre2.png"}, {8, "data/greet1.png"},
    {9, "data/greet1mask.png"},
};

// part7_init run in a fresh directory, with each file's own quadrant picture
// written there when with_files is set.
int init_in_fresh_directory(bool with_files)
{
    const scratch_folder folder("quiradel-finale-pictures");
    const std::string data = folder.file("data");
    if (with_files) {
        if (mkdir(data.c_str(), 0700) != 0)
            return -1;
        for (const slot_file& p : pictures) {
            const auto picture = fixture::quadrant_picture(8, 8, fixture::quadrants_for(p.slot));
            if (!fixture::write_png(folder.file(p.file), picture))
                return -1;
        }
    }
    // The working directory belongs to the whole process, so it is saved here and put back after
    // part7_init, or later tests would run in the scratch folder.
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(folder.path().c_str()) != 0)
        return -1;
    const int ready = part7_init();
    // A failed return to the old directory gives -1 even when part7_init succeeded, so the
    // caller's check for 1 catches it.
    return chdir(here) == 0 ? ready : -1;
}

} // namespace

TEST(finale_pictures, each_file_lands_in_its_slot_the_right_way_up)
{
    OPEN_TEST_GL(16, 16);
    finale_test::prepare_objects(16, 16);
    ASSERT_EQ(init_in_fresh_directory(true), 1);

    for (const slot_file& p : pictures) {
        SCOPED_TRACE(testing::Message() << p.file << " in slot " << p.slot);
        const GLuint name = framework->textures[p.slot];
        const fixture::picture got = fixture::read_texture(name);
        // Stops here on a wrong size, since the texels sampled below are the corners of an 8 by 8
        // picture only.
        ASSERT_EQ(got.width, 8);
        ASSERT_EQ(got.height, 8);
        struct corner {
            int x, y, quadrant;
        };
        // One texel from each quadrant: a picture loaded upside down would show bottom_left at (0,
        // 0), and a mirrored one top_right.
        const corner corners[] = {{0, 0, fixture::top_left}, {7, 0, fixture::top_right},
                                  {0, 7, fixture::bottom_left}, {7, 7, fixture::bottom_right}};
        for (const corner& c : corners) {
            const fixture::file_quadrant seen = fixture::identify(got.at(c.x, c.y));
            EXPECT_EQ(seen.file, p.slot) << "texel (" << c.x << ", " << c.y << ")";
            EXPECT_EQ(seen.quadrant, c.quadrant) << "texel (" << c.x << ", " << c.y << ")";
        }
        // The parameter queries below read whichever texture is bound to GL_TEXTURE_2D, so this
        // slot's has to be bound first.
        glBindTexture(GL_TEXTURE_2D, name);
        GLint min_filter = 0;
        GLint mag_filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag_filter);
        // GL starts a texture with GL_NEAREST_MIPMAP_LINEAR for shrinking, so this holds only if
        // the filter was set; for enlarging, GL_LINEAR is already the default.
        EXPECT_EQ(min_filter, GL_LINEAR);
        EXPECT_EQ(mag_filter, GL_LINEAR);
    }
}

TEST(finale_pictures, missing_files_leave_empty_slots_and_the_part_starts)
{
    OPEN_TEST_GL(16, 16);
    finale_test::prepare_objects(16, 16);
    // A non-zero mark goes in every slot first, so that the 0 expected below must have been
    // written during part7_init and not left over.
    for (const slot_file& p : pictures)
        framework->textures[p.slot] = 12345;
    ASSERT_EQ(init_in_fresh_directory(false), 1);
    for (const slot_file& p : pictures)
        EXPECT_EQ(framework->textures[p.slot], 0u) << "slot " << p.slot;
}
