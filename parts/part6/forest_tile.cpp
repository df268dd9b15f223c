// The forest grid: which mask covers a tile, and the tile's quad. Row 0 is the
// top row; the grid runs from x = 0 to 4 and from y = 0 down to -3.
#include "parts/part6/part6.h"

#include <GL/gl.h>

int forest_mask_slot(int r, int c)
{
    // The upper eight tiles share one mask; the bottom row has one each.
    return 4 * r + c < 8 ? forest_upper_mask_slot : forest_lower_mask_slot + c;
}

void draw_forest_tile(int r, int c)
{
    // t = 0 is a BMP's first stored row, its bottom: the tile stands upright.
    const auto x = static_cast<float>(c);
    const auto top = static_cast<float>(-r);
    const auto bottom = static_cast<float>(-(r + 1));
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x, bottom, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x + 1.0f, bottom, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x + 1.0f, top, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x, top, 0.0f);
    glEnd();
}
