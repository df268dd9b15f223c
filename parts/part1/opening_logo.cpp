// The logo: 4 x 2 tiles at full brightness, 7 units out, one frame of three.
#include "framework/korvane.h"
#include "parts/part1/opening.h"

#include <GL/gl.h>

namespace {
constexpr int first_logo_slot = 11;
constexpr int tiles_per_frame = 8;
} // namespace

void draw_logo(int frame)
{
    // Frame 0 starts at slot 11, frame 1 at 19 and frame 2 at 27; nothing here checks the range,
    // so frame must be 0 to 2.
    const int first = first_logo_slot + tiles_per_frame * frame;

    begin_additive_layer();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // This also sets alpha to 1, so the alpha left by the sky does not dim the logo.
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            const float left = static_cast<float>(c);
            // Row 0 is the upper one, from y = 0 down to -1.
            const float top = static_cast<float>(-r);
            const float bottom = static_cast<float>(-(r + 1));
            // Row 1, column 2 of frame 1 binds slot 19 + 4 + 2 = 25.
            glBindTexture(GL_TEXTURE_2D, framework->textures[first + 4 * r + c]);
            glBegin(GL_QUADS);
            glTexCoord2f(0.0f, 0.0f);
            glVertex3f(left, bottom, 0.0f);
            glTexCoord2f(1.0f, 0.0f);
            glVertex3f(left + 1.0f, bottom, 0.0f);
            glTexCoord2f(1.0f, 1.0f);
            glVertex3f(left + 1.0f, top, 0.0f);
            glTexCoord2f(0.0f, 1.0f);
            glVertex3f(left, top, 0.0f);
            glEnd();
        }
    }
    end_additive_layer();
}
