// Every picture the scenes read exists where they look for it, in its
// format: PNG as 8-bit RGB with nothing but IHDR, IDAT and IEND (no time
// stamp), BMP as a plain 24-bit bottom-up DIB; every side a power of two.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <set>

using namespace asset_test;

namespace {

bool power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

class picture_format : public ::testing::TestWithParam<picture_file> {};

TEST_P(picture_format, is_well_formed_with_power_of_two_sides)
{
    const picture_file& f = GetParam();
    picture p;
    std::string error;
    ASSERT_TRUE(read_picture(run_dir() + "/" + f.name, p, error)) << f.name << ": " << error;
    EXPECT_TRUE(power_of_two(p.width)) << f.name << " is " << p.width << " wide";
    EXPECT_TRUE(power_of_two(p.height)) << f.name << " is " << p.height << " high";
    if (f.kind == format::png) {
        EXPECT_EQ(p.colour_type, 2) << f.name << " is not RGB";
        EXPECT_EQ(p.bit_depth, 8);
        std::set<std::string> kinds(p.chunks.begin(), p.chunks.end());
        EXPECT_EQ(kinds, (std::set<std::string>{"IHDR", "IDAT", "IEND"})) << f.name << " carries other chunks";
        EXPECT_EQ(p.chunks.front(), "IHDR");
        EXPECT_EQ(p.chunks.back(), "IEND");
    } else {
        EXPECT_GT(p.stored_height, 0) << f.name << " is not bottom-up";
        EXPECT_EQ(p.bits_per_pixel, 24);
        EXPECT_EQ(p.compression, 0);
        EXPECT_EQ(p.pixel_offset, 54u);
        EXPECT_EQ(p.file_size_field, p.file_size);
        // Rows need no padding, so the BMP path's 4-byte unpacking fits.
        EXPECT_EQ((p.width * 3) % 4, 0);
        EXPECT_EQ(p.file_size, 54u + std::uint32_t(p.width * p.height * 3));
    }
}

INSTANTIATE_TEST_SUITE_P(every_file, picture_format, ::testing::ValuesIn(all_pictures()),
                         [](const ::testing::TestParamInfo<picture_file>& param_info) {
                             std::string n = param_info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

TEST(picture_set, has_the_sixty_seven_files_of_the_scenes)
{
    EXPECT_EQ(all_pictures().size(), 67u);
    std::set<std::string> names;
    for (const picture_file& f : all_pictures())
        names.insert(f.name);
    EXPECT_EQ(names.size(), 67u);
}

} // namespace

namespace {

TEST(contact_sheet, lies_beside_the_pictures_with_room_for_all_of_them)
{
    picture p;
    std::string error;
    ASSERT_TRUE(read_png(run_dir() + "/contact_sheet.png", p, error)) << error;
    EXPECT_EQ(p.colour_type, 2);
    // Labelled thumbnails of 160 pixels, eight to a row: at least nine rows.
    EXPECT_GE(p.width, 8 * 160);
    EXPECT_GE(p.height, 9 * 160);
}

} // namespace
