// Writing pictures: PNG (8-bit RGB or RGBA, no time or gamma chunks, packed as the
// pixels alone decide, so the bytes depend on nothing else) and BMP (a plain
// 24-bit bottom-up DIB with BITMAPINFOHEADER). Both take the picture as seen
// upright, row 0 at the top.
#pragma once

#include "toolbox/image.h"

#include <string>

namespace assetgen {

// PNG rows are stored top first; `upside_down` stores the picture flipped,
// for quads whose t = 0 lies on their lower edge.
bool write_png(const std::string& path, const image& img, bool upside_down = false);

// With an alpha channel (RGBA, 8 bits, not premultiplied): pictures shown
// by others, such as the icons.
bool write_png(const std::string& path, const image& img, const field& alpha);

// BMP rows are stored bottom first, as Windows draws them, so the picture
// reads upright when its first stored row is the bottom one.
bool write_bmp(const std::string& path, const image& img);

} // namespace assetgen
