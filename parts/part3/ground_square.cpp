// The ground: one square of 128 x 128 units at y = 0, its picture once across.
#include "parts/part3/pyramid_scene.h"

void draw_ground()
{
    glBindTexture(GL_TEXTURE_2D, ground_texture);
    glBegin(GL_QUADS);
    glTexCoord2i(1, 1);
    glVertex3f(64.0f, 0.0f, 64.0f);
    glTexCoord2i(0, 1);
    glVertex3f(-64.0f, 0.0f, 64.0f);
    glTexCoord2i(0, 0);
    glVertex3f(-64.0f, 0.0f, -64.0f);
    glTexCoord2i(1, 0);
    glVertex3f(64.0f, 0.0f, -64.0f);
    glEnd();
}
