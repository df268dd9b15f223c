// One frame of the forest and sea: the sea lying almost flat below eye level,
// then the forest grid standing in front of it.
#include "framework/korvane.h"
#include "parts/part6/part6.h"
#include "parts/parts.h"

#include <GL/gl.h>

int part6_draw()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Tilted back 87 degrees, the unit square's far edge makes a horizon a
    // little above the middle of the screen.
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glRotatef(-87.0f, 1.0f, 0.0f, 0.0f);
    draw_sea();
    glPopMatrix();

    // The 4 x 3 grid, centred on the line of sight, overfills the screen.
    glPushMatrix();
    glTranslatef(-2.0f, 1.5f, 0.0f);
    glTranslatef(0.0f, 0.0f, -6.6f);
    draw_forest_mask();
    draw_forest();
    glPopMatrix();

    framework->end_frame();
    return framework->elapsed > part6_length ? 1 : 0;
}
