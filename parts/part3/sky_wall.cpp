// The sky wall: a cylinder of radius 16 and height 16 around the scene, in two
// bands that meet at 2.4 (15 % of the height). The upper band is opaque; the
// lower one is drawn at alpha 0.9 over what lies behind it.
//
// The angle step is 0.314159 rather than pi / 10, so the last pair of the strip
// stops about 5e-6 radians short of the first: a hairline seam.
#include "parts/part3/pyramid_scene.h"

#include <cmath>

namespace {

constexpr int wall_segments = 20;
constexpr float wall_radius = 16.0f;
constexpr float wall_height = 16.0f;
constexpr float seam_height = 2.4f;
constexpr float seam_t = 0.15f;

// One band: for every step, the upper vertex first.
void wall_band(float upper_t, float upper_y, float lower_t, float lower_y)
{
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= wall_segments; ++i) {
        const float s = static_cast<float>(i) * 0.05f;
        const float a = static_cast<float>(i) * 0.314159f;
        const float x = wall_radius * std::sin(a);
        const float z = wall_radius * std::cos(a);
        glTexCoord2f(s, upper_t);
        glVertex3f(x, upper_y, z);
        glTexCoord2f(s, lower_t);
        glVertex3f(x, lower_y, z);
    }
    glEnd();
}

} // namespace

void draw_sky_wall()
{
    glBindTexture(GL_TEXTURE_2D, sky_texture);
    wall_band(1.0f, wall_height, seam_t, seam_height);
    glColor4f(1.0f, 1.0f, 1.0f, 0.9f);
    wall_band(seam_t, seam_height, 0.0f, 0.0f);
}
