// The composite on screen is sea x mask + forest picture, tile by tile.
#include "framework/korvane.h"
#include "tests/parts/part6/part6_fixture.h"

using namespace part6_test;

namespace {

constexpr bmp_colour black = {0, 0, 0};
constexpr bmp_colour white = {255, 255, 255};
// White water and foam make a sea of 0.48 + 0.16 + 0.16 = 0.8 of white.
constexpr int sea_level = 204;

bmp_colour tile_colour(int slot)
{
    // Small enough that the sea plus the picture never clamps.
    return {static_cast<std::uint8_t>(10 + 3 * slot), 20, static_cast<std::uint8_t>(40 - 2 * slot)};
}

void give_each_tile_its_colour()
{
    for (int slot = 0; slot < 12; ++slot)
        framework->textures[slot] = solid_texture(tile_colour(slot));
}

} // namespace

TEST_F(part6_frame, black_masks_show_the_forest_picture_alone)
{
    fill_slots(black, black, white, white);
    give_each_tile_its_colour();
    draw_frame(3000);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            EXPECT_TRUE(near(test_gl::pixel(column_x[c], row_y[r]), tile_colour(4 * r + c)));
        }
    }
}

TEST_F(part6_frame, white_masks_show_the_sea_plus_the_picture)
{
    fill_slots(black, white, white, white);
    give_each_tile_its_colour();
    draw_frame(3000);
    for (int r = 0; r < 3; ++r) {
        // Above the horizon the screen behind the forest is black.
        const int sea = r == 0 ? 0 : sea_level;
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const bmp_colour t = tile_colour(4 * r + c);
            const bmp_colour expected = {static_cast<std::uint8_t>(sea + t.r),
                                         static_cast<std::uint8_t>(sea + t.g),
                                         static_cast<std::uint8_t>(sea + t.b)};
            EXPECT_TRUE(near(test_gl::pixel(column_x[c], row_y[r]), expected));
        }
    }
}

TEST_F(part6_frame, upper_tiles_share_one_mask_and_the_bottom_row_has_four)
{
    // Each mask slot keeps one channel of the white sea, or a mix of two.
    const bmp_colour masks[5] = {
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255},
    };
    fill_slots(black, white, white, white);
    for (int i = 0; i < 5; ++i)
        framework->textures[12 + i] = solid_texture(masks[i]);
    draw_frame(3000);
    const auto scaled = [](bmp_colour m) {
        return bmp_colour{static_cast<std::uint8_t>(m.r * sea_level / 255),
                          static_cast<std::uint8_t>(m.g * sea_level / 255),
                          static_cast<std::uint8_t>(m.b * sea_level / 255)};
    };
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(near(test_gl::pixel(column_x[c], row_y[1]), scaled(masks[0])));
        EXPECT_TRUE(near(test_gl::pixel(column_x[c], row_y[2]), scaled(masks[1 + c])));
    }
}

TEST_F(part6_frame, tiles_stand_upright)
{
    // A BMP's first stored row is its bottom row and lands at t = 0.
    constexpr bmp_colour bottom = {200, 0, 0};
    constexpr bmp_colour top = {0, 0, 200};
    fill_slots(black, black, black, black);
    framework->textures[5] = two_row_texture(bottom, top);  // row 1, column 1: fully on screen
    draw_frame(0);
    // Its tile spans about y = 34 to 86 on screen.
    EXPECT_TRUE(near(test_gl::pixel(column_x[1], 45), top));
    EXPECT_TRUE(near(test_gl::pixel(column_x[1], 75), bottom));
}
