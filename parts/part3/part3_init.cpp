#include "parts/part3/pyramid_scene.h"
#include "parts/parts.h"
#include "platform/png_bind.h"

#include <GL/glu.h>

int part3_init()
{
    // A picture that cannot be read leaves name 0, and its object is drawn
    // white and untextured; the scene runs all the same.
    pyramid_texture = pngBind("mappyra.png", PNG_NOMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT,
                              GL_LINEAR, GL_LINEAR);
    ground_texture = pngBind("mapsol.png", PNG_SIMPLEMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT,
                             GL_LINEAR, GL_LINEAR);
    sky_texture = pngBind("mapciel.png", PNG_SIMPLEMIPMAPS, PNG_SOLID, nullptr, GL_REPEAT,
                          GL_LINEAR, GL_LINEAR);

    // 4/3 whatever the window's shape: another shape stretches the picture.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, 4.0 / 3.0, static_cast<double>(0.1f), 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Shading, the perspective hint and the texture environment stay as the
    // opening left them.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);

    compile_pyramid();
    orbit = orbit_start;
    return 1;
}
