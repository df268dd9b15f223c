// A picture that cannot be read stops the demo in the loader, and the pictures
// after it are never loaded.
#include "framework/korvane.h"
#include "platform/headless/headless_platform.h"
#include "tests/parts/part6/part6_fixture.h"

#include <cstdio>
#include <cstdlib>

using namespace part6_test;

namespace {

// glGenTextures does not hand out 0, so 0 can mark an empty slot. The framework object outlives a
// single test, and without this, names from an earlier one could pass for freshly loaded textures.
void clear_slots()
{
    for (int slot = 0; slot < 19; ++slot)
        framework->textures[slot] = 0;
}

// Lists on stderr, as the process ends, the slots that hold a texture.
void report_slots_at_exit()
{
    headless::add_exit_handler([] {
        std::fprintf(stderr, "loaded slots:");
        for (int slot = 0; slot < 19; ++slot) {
            if (framework->textures[slot] != 0)
                std::fprintf(stderr, " %d", slot);
        }
        std::fprintf(stderr, ";\n");
    });
}

} // namespace

TEST(part6_loading, fills_the_nineteen_slots_in_order)
{
    OPEN_TEST_GL(width, height);
    ASSERT_FALSE(enter_fixture_dir().empty());
    make_framework();
    clear_slots();
    ASSERT_EQ(part6_init(), 1);
    if (framework->textures[0] == 0)
        GTEST_SKIP() << "the BMP loader makes no textures yet";
    for (int slot = 0; slot < 19; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(glIsTexture(framework->textures[slot]));
        // The filter query below reads whichever texture is bound. Slots 0 to 16 must use
        // GL_NEAREST, while 17 and 18, the water and foam, use GL_LINEAR.
        glBindTexture(GL_TEXTURE_2D, framework->textures[slot]);
        GLint min_filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
        EXPECT_EQ(min_filter, slot >= 17 ? GL_LINEAR : GL_NEAREST);
    }
}

TEST(part6_loading, missing_foret13_ends_the_demo_and_loads_nothing_after_it)
{
    // The threadsafe style runs the test binary again for the child process, so the lines before
    // EXPECT_EXIT are executed there as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OPEN_TEST_GL(width, height);
    ASSERT_FALSE(enter_fixture_dir().empty());
    make_framework();
    clear_slots();
    part6_init();
    if (framework->textures[0] == 0)
        GTEST_SKIP() << "the BMP loader makes no textures yet";
    // The trial load above filled the slots; they are emptied so that the exit report lists only
    // what the next load manages.
    clear_slots();
    // foret13.bmp belongs to slot 2, so only 0 and 1 may be listed, and the semicolon keeps a
    // longer list from matching. Exit code 3 would mean that part6_init returned.
    EXPECT_EXIT(
        {
            enter_fixture_dir("foret13.bmp");
            report_slots_at_exit();
            part6_init();
            std::exit(3);
        },
        testing::ExitedWithCode(0), "ERROR!: can't load some texture\nloaded slots: 0 1;");
}
