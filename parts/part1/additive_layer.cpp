/*
 * Brackets a layer's drawing: the blend adds each source colour, scaled by its alpha, onto the
 * frame.
 */
#include "parts/part1/opening.h"

#include <GL/gl.h>

void begin_additive_layer()
{
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void end_additive_layer()
{
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
}
