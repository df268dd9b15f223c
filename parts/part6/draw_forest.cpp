// The second forest pass: the picture added onto the masked screen.
#include "framework/korvane.h"
#include "parts/part6/part6.h"

#include <GL/gl.h>

// Must follow draw_forest_mask under the same matrix, so that each tile lands on the area its mask
// has darkened.
void draw_forest()
{
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    // Black texels add nothing, so the sea stays visible there.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor3f(1.0f, 1.0f, 1.0f);

    for (int r = 0; r < forest_rows; ++r) {
        for (int c = 0; c < forest_columns; ++c) {
            // Row 2, column 1 binds slot 9.
            glBindTexture(GL_TEXTURE_2D, framework->textures[forest_tile_slot + forest_columns * r + c]);
            draw_forest_tile(r, c);
        }
    }

    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
}
