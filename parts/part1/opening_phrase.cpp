// The phrases: captions that brighten over 3 s and darken over the next 3 s
// while they recede from 4 to 6 units, centred across the screen.
#include "framework/korvane.h"
#include "parts/part1/opening.h"
#include "parts/part1/opening_motion.h"

#include <GL/gl.h>

void draw_phrase(int start, float y, int slot)
{
    const phrase_look look = opening_phrase_look(framework->elapsed, start);
    if (look.shown)
        draw_phrase_quad(slot, look.grey, look.z, y);
}

void draw_phrase_quad(int slot, float b, float z, float y)
{
    // No texture environment here: the phrases draw with whatever mode is in
    // force, GL_MODULATE from the start and set again by the other layers.
    begin_additive_layer();
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, y, z);
    glBindTexture(GL_TEXTURE_2D, framework->textures[slot]);
    glBegin(GL_QUADS);
    glColor4f(b, b, b, 1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
    glPopMatrix();
    end_additive_layer();
}
