// One frame of the pyramid scene: the camera moves on by the last frame's
// time, then the pyramid, the ground and the sky wall are drawn.
#include "framework/korvane.h"
#include "parts/part3/pyramid_scene.h"
#include "parts/parts.h"

#include <GL/glu.h>

namespace {
constexpr int pyramid_length = 24000;   // ms
}

int part3_draw()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    orbit_step(orbit, framework->frame_time);
    glLoadIdentity();
    const eye_point eye = orbit_eye(orbit);
    gluLookAt(eye.x, eye.y, eye.z, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);

    draw_pyramid();
    draw_ground();
    draw_sky_wall();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    framework->end_frame();
    // The end test alone looks at the time just measured.
    return framework->elapsed > pyramid_length ? 1 : 0;
}
