// The tunnel: a ring of flat sectors around the view axis from the eye (z = 0)
// to z = -10, each carrying slot 0's picture once across and four times along.
// The radius belongs to the angle, the grey level to the depth. Drawn with
// blending off; the fog set by the frame does the rest.
#include "framework/korvane.h"
#include "parts/part7/part7_scene.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr float sector_angle = 0.5235988f;  // 30 degrees
constexpr double full_turn = 6.2831853;
constexpr float tunnel_depth = -10.0f;
constexpr float repeats_along = 4.0f;

} // namespace

void draw_tunnel_sector(float angle0, float radius0, float angle1, float radius1, float s0)
{
    const float c0 = std::cos(angle0);
    const float s0_sin = std::sin(angle0);
    const float c1 = std::cos(angle1);
    const float s1_sin = std::sin(angle1);
    const float v = tunnel_scroll;

    glBegin(GL_QUADS);
    glColor4f(radius0, radius0, radius0, 0.5f);
    glTexCoord2f(s0, v);
    glVertex3f(c0 * radius0, s0_sin * radius0, 0.0f);

    glColor4f(radius1, radius1, radius1, 0.5f);
    glTexCoord2f(s0, v + repeats_along);
    glVertex3f(c0 * radius0, s0_sin * radius0, tunnel_depth);

    glColor4f(radius1, radius1, radius1, 0.5f);
    glTexCoord2f(s0 + 1.0f, v + repeats_along);
    glVertex3f(c1 * radius1, s1_sin * radius1, tunnel_depth);

    glColor4f(radius0, radius0, radius0, 0.5f);
    glTexCoord2f(s0 + 1.0f, v);
    glVertex3f(c1 * radius1, s1_sin * radius1, 0.0f);
    glEnd();
}

void draw_tunnel()
{
    glBindTexture(GL_TEXTURE_2D, framework->textures[0]);
    // The angle adds up in single precision: the twelfth end angle comes out
    // just under a full turn, so a thirteenth sector is drawn over the first.
    float b = 0.0f;
    int i = 0;
    float a = 0.0f;
    do {
        a = b + sector_angle;
        draw_tunnel_sector(b, ring_radius[i % ring_count], a, ring_radius[(i + 1) % ring_count],
                           0.0f);
        ++i;
        b = a;
    } while (static_cast<double>(a) < full_turn);
}
