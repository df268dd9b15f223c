// Contact sheet layout: a title, then rows of labelled thumbnails on a dark
// grey ground, in the order the scenes use them.
#include "contact_sheet.h"

#include "toolbox/filters.h"
#include "toolbox/text.h"

#include <string>

namespace assetgen {

namespace {

constexpr int columns = 8;
// The 46 spare rows under each thumbnail hold two label lines, which start 4 and 21 pixels below
// the square.
constexpr int cell_w = thumb_side + 24, cell_h = thumb_side + 46;
constexpr int header = 70;
const rgb ground = {0.09f, 0.09f, 0.10f};

// Draws text with its top left corner at (x, y), using the rendered ink as the blend weight.
// Pixels off the sheet are dropped, so a long label is cut at the edge, but it can run into the
// next cell.
void print(image& sheet, const text_style& style, const std::string& text, int x, int y, rgb colour)
{
    const field ink = render_text(style, text);
    for (int j = 0; j < ink.height; ++j)
        for (int i = 0; i < ink.width; ++i) {
            const int tx = x + i, ty = y + j;
            if (tx >= 0 && ty >= 0 && tx < sheet.width && ty < sheet.height)
                sheet.at(tx, ty) = mix(sheet.at(tx, ty), colour, ink.at(i, j));
        }
}

} // namespace

image contact_sheet(const std::vector<picture_record>& pictures)
{
    // Rounds up: 9 pictures give (9 + 7) / 8 = 2 rows. With none, only the title area remains.
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    image sheet(columns * cell_w + 16, header + rows * cell_h + 8, ground);
    print(sheet, {face::sans_light, 34, 0.2f}, "quiradel: every picture, as the scenes show it", 20, 14, {0.9f, 0.9f, 0.92f});
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const picture_record& p = pictures[k];
        // Cells fill row by row: k = 10 lands in column 2, row 1. The 8 is the sheet's margin and
        // the 12 half of the cell's spare width.
        const int x0 = 8 + int(k % columns) * cell_w + 12, y0 = header + int(k / columns) * cell_h;
        // Centre the thumbnail in its square, on black (most are added to black).
        const int ox = x0 + (thumb_side - p.thumb.width) / 2, oy = y0 + (thumb_side - p.thumb.height) / 2;
        // Running from -1 to thumb_side puts a one-pixel frame just outside the square. This has
        // to precede the copy below, which it would otherwise paint black. The copy is not
        // clipped, so a thumbnail must fit within thumb_side both ways.
        for (int y = -1; y <= thumb_side; ++y)
            for (int x = -1; x <= thumb_side; ++x)
                sheet.at(x0 + x, y0 + y) = (x < 0 || y < 0 || x == thumb_side || y == thumb_side) ? rgb{0.25f, 0.25f, 0.27f} : rgb{0, 0, 0};
        for (int y = 0; y < p.thumb.height; ++y)
            for (int x = 0; x < p.thumb.width; ++x)
                sheet.at(ox + x, oy + y) = p.thumb.at(x, y);
        print(sheet, {face::sans_condensed, 13, 0.0f}, p.name, x0, y0 + thumb_side + 4, {0.92f, 0.92f, 0.92f});
        // The size shown is the one recorded for the picture, not that of its thumbnail.
        const std::string info = std::to_string(p.width) + " x " + std::to_string(p.height) + (p.upside_down ? ", stored flipped" : "");
        print(sheet, {face::sans_condensed, 12, 0.0f}, info, x0, y0 + thumb_side + 21, {0.6f, 0.6f, 0.64f});
    }
    return sheet;
}

} // namespace assetgen
