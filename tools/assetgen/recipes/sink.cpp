// The asset sink and the table of recipes.
#include "recipes/sink.h"

#include "output/picture_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace assetgen {

namespace {

// The longer side becomes thumb_side and the other follows in proportion, rounded down: 2048 x 512
// gives 160 x 40. A picture smaller than that is enlarged, 16 x 16 to 160 x 160. The max with 1
// keeps a very thin picture from losing a side: 1000 x 4 would give 4 * 160 / 1000 = 0 rows.
image thumbnail(const image& upright)
{
    const int side = std::max(upright.width, upright.height);
    const int w = std::max(1, upright.width * thumb_side / side);
    const int h = std::max(1, upright.height * thumb_side / side);
    return resize(upright, w, h);
}

// The folders of a name like "icons/hicolor/16x16/apps/quiradel.png"; a
// failure shows when the file cannot be written.
void make_folders(const std::string& path)
{
    // With an error code passed in, create_directories reports trouble there instead of throwing,
    // so the run goes on to the write.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
}

} // namespace

void asset_sink::png(const std::string& name, const image& upright, bool upside_down)
{
    make_folders(directory + name);
    // A failed write only raises the flag, which these methods never lower again; the record is
    // still added below, so later pictures go ahead.
    if (!write_png(directory + name, upright, upside_down)) {
        std::fprintf(stderr, "assetgen: cannot write %s%s\n", directory.c_str(), name.c_str());
        failed = true;
    }
    made.push_back({name, upright.width, upright.height, upside_down, thumbnail(upright)});
}

void asset_sink::png(const std::string& name, const image& upright, const field& alpha)
{
    make_folders(directory + name);
    if (!write_png(directory + name, upright, alpha)) {
        std::fprintf(stderr, "assetgen: cannot write %s%s\n", directory.c_str(), name.c_str());
        failed = true;
    }
    // The thumbnail as the picture shows over black, the sheet's ground.
    image over_black = upright;
    // Alpha is read with the picture's own index, so both must have the same size and row order.
    for (std::size_t i = 0; i < over_black.px.size(); ++i)
        over_black.px[i] = over_black.px[i] * alpha.v[i];
    made.push_back({name, upright.width, upright.height, false, thumbnail(over_black)});
}

void asset_sink::bmp(const std::string& name, const image& upright)
{
    make_folders(directory + name);
    if (!write_bmp(directory + name, upright)) {
        std::fprintf(stderr, "assetgen: cannot write %s%s\n", directory.c_str(), name.c_str());
        failed = true;
    }
    made.push_back({name, upright.width, upright.height, false, thumbnail(upright)});
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<recipe>& all_recipes()
{
    // The slowest first, so that the threads finish together.
    static const std::vector<recipe> table = {
        {"forest", make_forest},
        {"ground", make_ground},
        {"captions", make_captions},
        {"logo", make_logo},
        {"sky wall", make_sky_wall},
        {"greeting", make_greeting},
        {"ocean", make_ocean},
        {"foam", make_foam},
        {"clouds", make_clouds},
        {"mist", make_mist},
        {"sandstone", make_sandstone},
        {"sea bitmaps", make_sea_bitmaps},
        {"tunnel walls", make_tunnel_walls},
        {"flares", make_flares},
        {"wings", make_wings},
        {"icon", make_icon},
    };
    return table;
}

} // namespace assetgen
