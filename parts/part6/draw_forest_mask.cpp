// The first forest pass: the screen multiplied by the masks, so that the sea
// stays where a mask is white and goes black where it is black.
#include "framework/korvane.h"
#include "parts/part6/part6.h"

#include <GL/gl.h>

void draw_forest_mask()
{
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glColor3f(1.0f, 1.0f, 1.0f);

    for (int r = 0; r < forest_rows; ++r) {
        for (int c = 0; c < forest_columns; ++c) {
            glBindTexture(GL_TEXTURE_2D, framework->textures[forest_mask_slot(r, c)]);
            draw_forest_tile(r, c);
        }
    }

    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
}
