// The sea: an ocean and two foam layers, each repeating twice across a plane
// that runs from just under the eye out to the horizon. They circle slowly and
// stream along t; the near edge is brighter than the far one.
#include "framework/korvane.h"
#include "parts/part1/opening.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Where each layer's picture sits: u = cos(e * u_rate + u_phase),
// v = sin(e * v_rate + v_phase).
struct sea_layer {
    int slot;
    float u_rate, u_phase;
    float v_rate, v_phase;
};

constexpr sea_layer sea_layers[] = {
    {0, 1.0f / 10000, 0.0f, 1.0f / 10000, 0.0f},      // ocean
    {1, 1.0f / 19000, 0.93f, 1.0f / 17500, 0.76f},    // foam A
    {1, 1.0f / 16300, 1.25f, 1.0f / 13500, 1.32f},    // foam B
};

} // namespace

void draw_opening_sea(float fade)
{
    const float near_alpha = fade * 0.33f;
    const float far_alpha = fade * 0.15f;
    const float e = static_cast<float>(framework->elapsed);

    begin_additive_layer();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (const sea_layer& layer : sea_layers) {
        const float u = std::cos(e * layer.u_rate + layer.u_phase);
        const float v = std::sin(e * layer.v_rate + layer.v_phase);
        const float t = sea_scroll + v;
        glBindTexture(GL_TEXTURE_2D, framework->textures[layer.slot]);
        glBegin(GL_QUADS);
        glColor4f(1.0f, 1.0f, 1.0f, near_alpha);
        glTexCoord2f(u, t);
        glVertex3f(-1.0f, -1.0f, 0.0f);
        glTexCoord2f(u + 2.0f, t);
        glVertex3f(1.0f, -1.0f, 0.0f);
        glColor4f(1.0f, 1.0f, 1.0f, far_alpha);
        glTexCoord2f(u + 2.0f, t + 2.0f);
        glVertex3f(1.0f, 1.0f, 0.0f);
        glTexCoord2f(u, t + 2.0f);
        glVertex3f(-1.0f, 1.0f, 0.0f);
        glEnd();
    }
    end_additive_layer();
}
