// A picture added over the scene, two units wide, straight in front of the eye
// whatever the camera does.
#include "framework/korvane.h"
#include "parts/part7/part7_scene.h"

#include <GL/gl.h>

void draw_overlay(int slot, float brightness, float z, float y)
{
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, y, z);
    glBindTexture(GL_TEXTURE_2D, framework->textures[slot]);
    glBegin(GL_QUADS);
    glColor4f(brightness, brightness, brightness, 1.0f);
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

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}
