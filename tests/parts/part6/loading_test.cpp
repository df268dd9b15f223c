// Which file each slot holds, as the BMP loader made it, and a picture that
// cannot be read stopping the demo in the loader with the pictures after it
// never loaded.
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

struct slot_file {
    int slot;
    const char* file;
    GLint filter;
};

// Twelve tiles row by row, the upper rows' mask and the bottom row's four, the
// water and the foam, smoothed since they are stretched over the lower screen.
const slot_file slot_files[] = {
    {0, "foret11.bmp", GL_NEAREST},      {1, "foret12.bmp", GL_NEAREST},
    {2, "foret13.bmp", GL_NEAREST},      {3, "foret14.bmp", GL_NEAREST},
    {4, "foret21.bmp", GL_NEAREST},      {5, "foret22.bmp", GL_NEAREST},
    {6, "foret23.bmp", GL_NEAREST},      {7, "foret24.bmp", GL_NEAREST},
    {8, "foret31.bmp", GL_NEAREST},      {9, "foret32.bmp", GL_NEAREST},
    {10, "foret33.bmp", GL_NEAREST},     {11, "foret34.bmp", GL_NEAREST},
    {12, "foretmask11.bmp", GL_NEAREST}, {13, "foretmask31.bmp", GL_NEAREST},
    {14, "foretmask32.bmp", GL_NEAREST}, {15, "foretmask33.bmp", GL_NEAREST},
    {16, "foretmask34.bmp", GL_NEAREST}, {17, "mapocean.bmp", GL_LINEAR},
    {18, "mapecume2.bmp", GL_LINEAR},
};

// A texture corner and the quadrant of the file's picture that it holds: the
// BMP's first stored row, the picture's bottom, lies at t = 0.
struct corner {
    int x, y;  // texel, 1 = the last one
    fixture::quadrant quadrant;
};

const corner corners[] = {
    {0, 0, fixture::bottom_left},
    {1, 0, fixture::bottom_right},
    {0, 1, fixture::top_left},
    {1, 1, fixture::top_right},
};

} // namespace

TEST(part6_loading, each_slot_holds_its_file_upright_with_its_filter)
{
    OPEN_TEST_GL(width, height);
    ASSERT_FALSE(enter_fixture_dir().empty());
    make_framework();
    clear_slots();
    ASSERT_EQ(part6_init(), 1);
    for (const auto& s : slot_files) {
        SCOPED_TRACE(testing::Message() << "slot " << s.slot << ", " << s.file);
        const fixture::picture texture = fixture::read_texture(framework->textures[s.slot]);
        ASSERT_EQ(texture.width, picture_side);
        ASSERT_EQ(texture.height, picture_side);
        for (const auto& c : corners) {
            const fixture::file_quadrant held =
                fixture::identify(texture.at(c.x * (picture_side - 1), c.y * (picture_side - 1)));
            EXPECT_EQ(held.file, picture_number(s.file))
                << "holds " << (held.file < 0 ? "no fixture picture" : picture_names[held.file]);
            EXPECT_EQ(held.quadrant, c.quadrant) << "at texel (" << c.x << ", " << c.y << ")";
        }
        glBindTexture(GL_TEXTURE_2D, framework->textures[s.slot]);
        GLint min_filter = 0, mag_filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag_filter);
        EXPECT_EQ(min_filter, s.filter);
        EXPECT_EQ(mag_filter, s.filter);
    }
}

TEST(part6_loading, missing_foret13_ends_the_demo_and_loads_nothing_after_it)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OPEN_TEST_GL(width, height);
    ASSERT_FALSE(enter_fixture_dir().empty());
    make_framework();
    clear_slots();
    EXPECT_EXIT(
        {
            enter_fixture_dir("foret13.bmp");
            report_slots_at_exit();
            part6_init();
            std::exit(3);
        },
        testing::ExitedWithCode(1),
        "ERROR!: can't load some texture\n"
        "quiradel: cannot read the picture \"foret13.bmp\": no such file\nloaded slots: 0 1;");
}
