/*
 * Sets the shared GL state and ends with the projection, so a GL context must be current and
 * framework must already hold the drawing area's size.
 */
#include "parts/flat_scene.h"

#include "framework/korvane.h"

#include <GL/gl.h>
#include <GL/glu.h>

void set_flat_scene_state()
{
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Without the cast 1024 / 768 would be 1, not 1.33.
    gluPerspective(20.0, static_cast<double>(framework->width) / framework->height, 0.0, 700.0);
}
