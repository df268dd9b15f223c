// One frame of the finale: the fogged tunnel in the swaying camera, the flare
// on the path 700 ms ahead shedding its sparks, and the greeting on top.
#include "framework/korvane.h"
#include "parts/part7/part7_scene.h"
#include "parts/part7/particle_system.h"
#include "parts/parts.h"
#include "resources/spline_path.h"

#include <GL/gl.h>

namespace {

constexpr int part7_length_ms = 20000;
constexpr int emitter_lead_ms = 700;

} // namespace

int part7_draw()
{
    part7_update();

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The background is this frame's fog: cleared with last frame's, it trailed
    // the fog by a frame, and at each fog reset the tube's far opening showed
    // as a white hole in a black tunnel. The first frame's level is 0: black.
    glClearColor(fog_level, fog_level, fog_level, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glPushMatrix();
    glLoadIdentity();

    const float tx = cam_pitch * -0.025f;
    const float ty = cam_yaw * -0.025f;
    const float roll = cam_roll_drift + cam_roll_swing;
    glTranslatef(tx, ty, 0.0f);
    glRotatef(cam_pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(cam_yaw, 0.0f, 1.0f, 0.0f);
    glRotatef(roll, 0.0f, 0.0f, 1.0f);

    set_fog();
    draw_tunnel();
    glDisable(GL_FOG);

    // Where the path has no answer the emitter stays where it was.
    float x = particles->emitter_x;
    float y = particles->emitter_y;
    float z = particles->emitter_z;
    path_position(framework->elapsed + emitter_lead_ms, x, y, z);
    particles->set_emitter(x, y, z);
    particles->update(tx, ty, 0.0f, cam_pitch, cam_yaw, roll);
    particles->draw();

    draw_overlay(8, 1.0f, -10.0f, 0.0f);
    glPopMatrix();

    // The last frame is drawn but never shown. The part ends at 20 s, not after:
    // at rates where a frame falls on exactly 20000 ms, that frame is a third
    // fog cycle's black first one, and it would stand under the closing box.
    if (framework->elapsed >= part7_length_ms)
        return 1;
    framework->end_frame();
    return 0;
}
