// The sky: clouds and a drifting mist on a plane from just above the sea's far
// edge to overhead, streaming towards the viewer at a third of the sea's pace.
// The far edge is brighter than the overhead one.
#include "framework/korvane.h"
#include "parts/part1/opening.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr int cloud_slot = 2;
constexpr int mist_slot = 3;

// One sky quad: the picture repeats three times across and twice along.
void sky_quad(int slot, float u, float v, float far_alpha, float near_alpha)
{
    glBindTexture(GL_TEXTURE_2D, framework->textures[slot]);
    glBegin(GL_QUADS);
    glColor4f(1.0f, 1.0f, 1.0f, far_alpha);
    glTexCoord2f(u, v - sky_scroll);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glTexCoord2f(u + 3.0f, v - sky_scroll);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glColor4f(1.0f, 1.0f, 1.0f, near_alpha);
    glTexCoord2f(u + 3.0f, v + 2.0f - sky_scroll);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(u, v + 2.0f - sky_scroll);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
}

} // namespace

void draw_opening_sky(float fade)
{
    const float far_alpha = fade * 0.5f;
    const float near_alpha = fade * 0.3f;
    const float e = static_cast<float>(framework->elapsed);

    begin_additive_layer();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    sky_quad(cloud_slot, 0.0f, 0.0f, far_alpha, near_alpha);
    sky_quad(mist_slot, std::cos(e * (1.0f / 32057) + 0.457f),
             std::sin(e * (1.0f / 34560) + 0.12f), far_alpha, near_alpha);
    end_additive_layer();
}
