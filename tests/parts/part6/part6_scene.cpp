/*
 * Builds the scene that the part 6 tests draw and read back. The fixture pictures go to disk first
 * and the working directory moves to them, so that part6_init, run afterwards by the tests, can
 * open them by bare name. Tests may then swap the loaded textures for solid ones, draw at a chosen
 * time and compare pixels within a tolerance. The global framework carries the textures, size and
 * timer between these steps.
 */
#include "tests/parts/part6/part6_scene.h"

#include "framework/korvane.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace part6_test {

// The order is the slot order, and the index also chooses the quadrant colours written to the
// file, so a reordering changes what each slot is expected to hold.
const char* const picture_names[19] = {
    "foret11.bmp",     "foret12.bmp",     "foret13.bmp",     "foret14.bmp",     "foret21.bmp",
    "foret22.bmp",     "foret23.bmp",     "foret24.bmp",     "foret31.bmp",     "foret32.bmp",
    "foret33.bmp",     "foret34.bmp",     "foretmask11.bmp", "foretmask31.bmp", "foretmask32.bmp",
    "foretmask33.bmp", "foretmask34.bmp", "mapocean.bmp",    "mapecume2.bmp",
};

namespace {

constexpr DWORD part_start = 5000;  // clock reading when the part began

std::string fixture_dir;

} // namespace

int picture_number(const std::string& name)
{
    for (int n = 0; n < 19; ++n)
        if (name == picture_names[n])
            return n;
    return -1;
}

// Returns an empty string if a picture cannot be written or the directory cannot be entered.
std::string enter_fixture_dir(const char* left_out)
{
    // One directory per process, rewritten for each test and removed at exit.
    static const scratch_folder folder("quiradel-part6");
    fixture_dir = folder.path();
    for (int n = 0; n < 19; ++n) {
        const std::string path = fixture_dir + "/" + picture_names[n];
        const auto picture =
            fixture::quadrant_picture(picture_side, picture_side, fixture::quadrants_for(n));
        // The directory outlives a single call, so an earlier call may have left this picture
        // there; skipping the write alone would not make it missing.
        if (left_out && std::strcmp(picture_names[n], left_out) == 0)
            unlink(path.c_str());
        else if (!fixture::write_bmp(path, picture))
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

void fill_slots(colour tiles, colour masks, colour water, colour foam)
{
    for (int slot = 0; slot < 12; ++slot)
        framework->textures[slot] = fixture::solid_texture(tiles);
    for (int slot = 12; slot < 17; ++slot)
        framework->textures[slot] = fixture::solid_texture(masks);
    framework->textures[17] = fixture::solid_texture(water);
    framework->textures[18] = fixture::solid_texture(foam);
}

int draw_frame(int elapsed, int after_frame)
{
    // end_frame reads the clock before it swaps, so setting the clock just
    // before an end_frame fixes the elapsed time it reports.
    framework->start_time = part_start;
    // For an elapsed time of 3000 the clock reads 5000 + 3000 = 8000 here.
    headless::set_clock(part_start + static_cast<DWORD>(elapsed));
    framework->end_frame();
    headless::set_clock(part_start + static_cast<DWORD>(after_frame));
    return part6_draw();
}

colour frame_pixels::at(int x, int y) const
{
    // Four bytes a pixel, row by row: (14, 17) starts at (17 * 160 + 14) * 4 = 10936. Coordinates
    // must lie inside the frame, as nothing checks them.
    const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

frame_pixels read_frame()
{
    return {test_gl::frame()};
}

colour pixel(int x, int y)
{
    // Reads back the whole frame for one pixel; loops over many pixels should keep one read_frame
    // result.
    return read_frame().at(x, y);
}

void pixel_misses::check(int x, int y, const testing::AssertionResult& result)
{
    if (result)
        return;
    // Later misses only raise the count, so the text stays that of the first.
    if (count++ == 0)
        first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + result.message();
}

testing::AssertionResult near(colour actual, colour expected, int tolerance)
{
    // Channels are promoted to int before subtracting, so 10 - 12 gives -2 and does not wrap.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got (" << int{actual.r} << ", " << int{actual.g} << ", "
                                       << int{actual.b} << "), expected (" << int{expected.r} << ", "
                                       << int{expected.g} << ", " << int{expected.b} << ")";
}

} // namespace part6_test
