// The finale's exponential fog. Its colour is also the background's: the frame
// sets it as its clear colour before clearing, and it is set here again.
#include "parts/part7/part7_scene.h"

#include <GL/gl.h>

void set_fog()
{
    const GLfloat colour[4] = {fog_level, fog_level, fog_level, 1.0f};
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogfv(GL_FOG_COLOR, colour);
    glFogf(GL_FOG_DENSITY, 0.55f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, 1.0f);
    glFogf(GL_FOG_END, 10.0f);
    glClearColor(fog_level, fog_level, fog_level, 1.0f);
}
