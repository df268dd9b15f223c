// The composite on screen is sea x mask + forest picture, tile by tile.
#include "framework/korvane.h"
#include "parts/part6/part6.h"
#include "tests/parts/part6/part6_fixture.h"

using namespace part6_test;

namespace {

// White water and foam make a sea of 0.48 + 0.16 + 0.16 = 0.8 of white.
constexpr int sea_level = 204;

colour tile_colour(int slot)
{
    // Small enough that the sea plus the picture never clamps.
    return {static_cast<unsigned char>(10 + 3 * slot), 20, static_cast<unsigned char>(40 - 2 * slot)};
}

void give_each_tile_its_colour()
{
    for (int slot = 0; slot < 12; ++slot)
        framework->textures[slot] = fixture::solid_texture(tile_colour(slot));
}

} // namespace

TEST_F(part6_frame, white_masks_show_the_sea_plus_the_picture)
{
    // Red water and blue foam: the water weighs 0.8 x 0.6 of its colour and
    // each foam layer 0.8 x 0.2.
    fill_slots(black, white, {255, 0, 0}, {0, 0, 255});
    give_each_tile_its_colour();
    draw_frame(3000);
    const colour sea = {122, 0, 82};
    for (int r = 0; r < 3; ++r) {
        // Above the horizon the screen behind the forest is black.
        const colour behind = r == 0 ? black : sea;
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const colour t = tile_colour(4 * r + c);
            const colour expected = {static_cast<unsigned char>(behind.r + t.r),
                                     static_cast<unsigned char>(behind.g + t.g),
                                     static_cast<unsigned char>(behind.b + t.b)};
            EXPECT_TRUE(near(pixel(column_x[c], row_y[r]), expected));
        }
    }
}

TEST_F(part6_frame, upper_tiles_share_one_mask_and_the_bottom_row_has_four)
{
    // Each mask slot keeps one channel of the white sea, or a mix of two.
    const colour masks[5] = {
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255},
    };
    fill_slots(black, white, white, white);
    for (int i = 0; i < 5; ++i)
        framework->textures[forest_upper_mask_slot + i] = fixture::solid_texture(masks[i]);
    draw_frame(3000);
    const auto scaled = [](colour m) {
        return colour{static_cast<unsigned char>(m.r * sea_level / 255),
                      static_cast<unsigned char>(m.g * sea_level / 255),
                      static_cast<unsigned char>(m.b * sea_level / 255)};
    };
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(near(pixel(column_x[c], row_y[1]), scaled(masks[0])));
        EXPECT_TRUE(near(pixel(column_x[c], row_y[2]), scaled(masks[1 + c])));
    }
}
