// The asset sink and the table of recipes.
#include "recipes/sink.h"

#include "output/picture_files.h"

#include <algorithm>
#include <cstdio>

namespace assetgen {

namespace {

image thumbnail(const image& upright)
{
    // The longer side becomes thumb_side and the other follows in proportion: 2048 x 512 gives 160
    // x 40. At least one side must be above zero, since it divides here; the floor of 1 keeps a
    // very thin picture from losing a side.
    const int side = std::max(upright.width, upright.height);
    const int w = std::max(1, upright.width * thumb_side / side);
    const int h = std::max(1, upright.height * thumb_side / side);
    return resize(upright, w, h);
}

} // namespace

void asset_sink::png(const std::string& name, const image& upright, bool upside_down)
{
    // A failed write is reported and remembered in `failed`, but the picture is still recorded
    // below, so `made` alone doesn't prove that a file exists. `made` grows without a lock, so two
    // threads must not write to one sink at the same time.
    if (!write_png(directory + name, upright, upside_down)) {
        std::fprintf(stderr, "assetgen: cannot write %s%s\n", directory.c_str(), name.c_str());
        failed = true;
    }
    made.push_back({name, upright.width, upright.height, upside_down, thumbnail(upright)});
}

void asset_sink::bmp(const std::string& name, const image& upright)
{
    if (!write_bmp(directory + name, upright)) {
        std::fprintf(stderr, "assetgen: cannot write %s%s\n", directory.c_str(), name.c_str());
        failed = true;
    }
    made.push_back({name, upright.width, upright.height, false, thumbnail(upright)});
}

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
    };
    // The table is built once, on the first call, and lives until the program ends, so callers may
    // keep the reference.
    return table;
}

} // namespace assetgen
