// Where recipes put their pictures: the files go to the output directory
// (a name may hold folders, which are made as needed), and a small upright
// copy of each is kept for the contact sheet.
#pragma once

#include "toolbox/image.h"

#include <string>
#include <vector>

namespace assetgen {

struct picture_record {
    std::string name;    // file name relative to the output directory
    int width, height;   // as stored
    bool upside_down;    // stored flipped (the thumbnail is upright)
    image thumb;         // at most thumb_side pixels on its longer side
};

constexpr int thumb_side = 160;

struct asset_sink {
    std::string directory;  // ends with '/'
    std::vector<picture_record> made;
    bool failed = false;

    // `upside_down`: the quad shows the file's first row on its lower edge.
    void png(const std::string& name, const image& upright, bool upside_down = false);
    // With transparency: `alpha` is each pixel's coverage, 0 to 1.
    void png(const std::string& name, const image& upright, const field& alpha);
    void bmp(const std::string& name, const image& upright);
};

// One recipe makes one picture or a family of them (a logo's tiles, a
// forest cut into tiles with its masks).
struct recipe {
    const char* name;
    void (*make)(asset_sink& out);
};

// Every recipe, in the order of the contact sheet.
const std::vector<recipe>& all_recipes();

// The recipes, one file per family of pictures.
void make_ocean(asset_sink& out);
void make_foam(asset_sink& out);
void make_clouds(asset_sink& out);
void make_mist(asset_sink& out);
void make_captions(asset_sink& out);
void make_logo(asset_sink& out);
void make_sandstone(asset_sink& out);
void make_ground(asset_sink& out);
void make_sky_wall(asset_sink& out);
void make_forest(asset_sink& out);
void make_sea_bitmaps(asset_sink& out);
void make_tunnel_walls(asset_sink& out);
void make_flares(asset_sink& out);
void make_wings(asset_sink& out);
void make_greeting(asset_sink& out);
// Not a scene's: the desktop's icons, in the hicolor theme's sizes.
void make_icon(asset_sink& out);

} // namespace assetgen
