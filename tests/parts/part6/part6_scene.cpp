/*
 * Prepares a known world for drawing part 6 and compares the pixels that come out. The directory
 * function writes small grey pictures and changes into their folder, which has to happen before
 * part6_init loads them. The texture helpers then make flat, two-row or checkered textures that
 * replace the loaded ones in the framework's slots. Frames are drawn by moving the headless clock
 * around end_frame, so a test picks the elapsed time instead of waiting for it. The helpers share
 * the global framework and need a current GL context wherever they create textures.
 */
#include "tests/parts/part6/part6_scene.h"

#include "framework/korvane.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace part6_test {

// The position is the slot number: twelve tiles in 0 to 11, the masks in 12 to 16, water in 17 and
// foam in 18. Tests rely on this order, for instance on foret13.bmp being slot 2.
const char* const picture_names[19] = {
    "foret11.bmp",     "foret12.bmp",     "foret13.bmp",     "foret14.bmp",     "foret21.bmp",
    "foret22.bmp",     "foret23.bmp",     "foret24.bmp",     "foret31.bmp",     "foret32.bmp",
    "foret33.bmp",     "foret34.bmp",     "foretmask11.bmp", "foretmask31.bmp", "foretmask32.bmp",
    "foretmask33.bmp", "foretmask34.bmp", "mapocean.bmp",    "mapecume2.bmp",
};

namespace {

constexpr DWORD part_start = 5000;  // clock reading when the part began

GLuint make_texture(int w, int h, const bmp_colour* pixels, GLint filter)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are packed without gaps: two RGB pixels take 6 bytes, but the default alignment of 4
    // would make GL step 8 bytes per row and read past the array. The default is restored after
    // the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The default minifying filter expects mipmaps, and a texture with only level 0 would then be
    // incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    return name;
}

std::string fixture_dir;

void remove_fixture_dir()
{
    // rmdir removes only an empty directory, so the pictures go first. A picture that was left out
    // just makes its unlink fail, which does no harm.
    for (const char* name : picture_names)
        unlink((fixture_dir + "/" + name).c_str());
    rmdir(fixture_dir.c_str());
}

} // namespace

std::string enter_fixture_dir(const char* left_out)
{
    // One directory per process, rewritten for each test and removed at exit.
    if (fixture_dir.empty()) {
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        std::string dir = testing::TempDir() + "part6_XXXXXX";
        if (!mkdtemp(dir.data()))
            return {};
        // Set only after mkdtemp succeeds, so a failed attempt can be repeated and the exit
        // handler is registered once.
        fixture_dir = dir;
        std::atexit(remove_fixture_dir);
    }
    for (const char* name : picture_names) {
        const std::string path = fixture_dir + "/" + name;
        // An earlier call may have written this picture into the shared directory, so skipping the
        // write would not be enough.
        if (left_out && std::strcmp(name, left_out) == 0)
            unlink(path.c_str());
        else if (!write_solid_bmp(path, 4, 4, {128, 128, 128}))
            return {};
    }
    if (chdir(fixture_dir.c_str()) != 0)
        return {};
    return fixture_dir;
}

void make_framework()
{
    if (!framework)
        framework = new korvane();
    framework->width = width;
    framework->height = height;
    framework->resize(width, height);
}

GLuint solid_texture(bmp_colour colour)
{
    const bmp_colour pixels[4] = {colour, colour, colour, colour};
    return make_texture(2, 2, pixels, GL_NEAREST);
}

GLuint two_row_texture(bmp_colour first_row, bmp_colour second_row)
{
    const bmp_colour pixels[4] = {first_row, first_row, second_row, second_row};
    return make_texture(2, 2, pixels, GL_NEAREST);
}

GLuint checker_texture(bmp_colour colour)
{
    bmp_colour pixels[64];
    // Row i / 8 plus column i % 8 decides: pixels 1 and 8 have an odd sum and get the colour,
    // pixels 0 and 9 stay black.
    for (int i = 0; i < 64; ++i)
        pixels[i] = ((i / 8 + i % 8) % 2) ? colour : bmp_colour{0, 0, 0};
    return make_texture(8, 8, pixels, GL_LINEAR);
}

void fill_slots(bmp_colour tiles, bmp_colour masks, bmp_colour water, bmp_colour foam)
{
    for (int slot = 0; slot < 12; ++slot)
        framework->textures[slot] = solid_texture(tiles);
    for (int slot = 12; slot < 17; ++slot)
        framework->textures[slot] = solid_texture(masks);
    framework->textures[17] = solid_texture(water);
    framework->textures[18] = solid_texture(foam);
}

int draw_frame(int elapsed, int after_frame)
{
    // end_frame reads the clock before it swaps, so setting the clock just
    // before an end_frame fixes the elapsed time it reports.
    framework->start_time = part_start;
    // For elapsed = 7321 the clock reads 12321, and the end_frame below measures 12321 - 5000 =
    // 7321 for the layers to use.
    headless::set_clock(part_start + static_cast<DWORD>(elapsed));
    framework->end_frame();
    // With the default after_frame of 0 the clock goes back to 5000, so tests of the part's end
    // must pass a later time.
    headless::set_clock(part_start + static_cast<DWORD>(after_frame));
    return part6_draw();
}

testing::AssertionResult near(test_gl::rgb actual, bmp_colour expected, int tolerance)
{
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return testing::AssertionSuccess();
    // The braces turn the bytes into int, since a stream would print a uint8_t as a character.
    return testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << "), expected (" << int{expected.r} << ", " << int{expected.g}
                                       << ", " << int{expected.b} << ")";
}

} // namespace part6_test
