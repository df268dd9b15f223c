// The sea: water and two foam layers added together on the black background,
// each repeated four times across the square and sliding with its own offset.
#include "framework/korvane.h"
#include "parts/part6/part6.h"

#include <GL/gl.h>

namespace {

struct sea_layer {
    int slot;
    float alpha;  // the layer's weight in the sum
};

const sea_layer sea_layers[sea_layer_count] = {
    {sea_water_slot, 0.6f},
    {sea_foam_slot, 0.2f},
    {sea_foam_slot, 0.2f},
};

} // namespace

void draw_sea()
{
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    for (int layer = 0; layer < sea_layer_count; ++layer) {
        float u = 0.0f;
        float v = 0.0f;
        sea_offset(layer, framework->elapsed, u, v);
        glColor4f(0.8f, 0.8f, 0.8f, sea_layers[layer].alpha);
        glBindTexture(GL_TEXTURE_2D, framework->textures[sea_layers[layer].slot]);
        glBegin(GL_QUADS);
        glTexCoord2f(u, v);
        glVertex3f(-1.0f, -1.0f, 0.0f);
        glTexCoord2f(u + 4.0f, v);
        glVertex3f(1.0f, -1.0f, 0.0f);
        glTexCoord2f(u + 4.0f, v + 4.0f);
        glVertex3f(1.0f, 1.0f, 0.0f);
        glTexCoord2f(u, v + 4.0f);
        glVertex3f(-1.0f, 1.0f, 0.0f);
        glEnd();
    }

    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
}
