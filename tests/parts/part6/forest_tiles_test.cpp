// The forest picture: twelve tiles, each the picture of its own file, upright
// and in its place in the grid.
#include "framework/korvane.h"
#include "parts/part6/part6.h"
#include "tests/parts/part6/part6_fixture.h"
#include "tests/parts/part6/part6_view.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace part6_test;

namespace {

const char* const quadrant_names[4] = {"top left", "top right", "bottom left", "bottom right"};

// Where the picture of a tile is within a pixel of a quadrant's edge, the pixel may go either way.
bool near_an_edge(double along, double pixels_per_unit)
{
    const double from_edge = std::min({along, std::abs(along - 0.5), 1.0 - along});
    return from_edge * pixels_per_unit < 1.0;
}

} // namespace

TEST_F(part6_frame, each_tile_shows_its_own_file_upright_in_its_place)
{
    // The tiles are the fixture files as part6_init loaded them; black masks
    // leave each picture alone on the screen.
    for (int slot = 12; slot < 17; ++slot)
        framework->textures[slot] = fixture::solid_texture(black);
    draw_frame(3000);
    const frame_pixels frame = read_frame();
    const double unit = forest_pixels_per_unit();
    pixel_misses misses;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const grid_point g = forest_point(x, y);
            const int c = static_cast<int>(std::floor(g.x));
            const int r = static_cast<int>(std::floor(g.y));
            const double across = g.x - c;
            const double down = g.y - r;
            if (near_an_edge(across, unit) || near_an_edge(down, unit))
                continue;
            // Row 1 is the top row and column 1 the left one.
            const std::string file = "foret" + std::to_string(r + 1) + std::to_string(c + 1) + ".bmp";
            const int quadrant = (down < 0.5 ? 0 : 2) + (across < 0.5 ? 0 : 1);
            const colour shown = frame.at(x, y);
            if (near(shown, fixture::quadrants_for(picture_number(file))[quadrant], 0))
                continue;
            const fixture::file_quadrant seen = fixture::identify(shown);
            misses.check(x, y,
                         testing::AssertionFailure()
                             << file << " " << quadrant_names[quadrant] << " expected; shows "
                             << (seen.file < 0 ? "no fixture picture" : picture_names[seen.file]) << " "
                             << (seen.quadrant < 0 ? "" : quadrant_names[seen.quadrant]));
        }
    }
    EXPECT_EQ(misses.count, 0) << misses.first;
}
