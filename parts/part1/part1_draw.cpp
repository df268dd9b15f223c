// One frame of the opening: phrases, sea, sky and logo, added in this order
// onto black. Everything moves with the elapsed time of the last frame, so the
// scene keeps pace with the music at any frame rate.
#include "framework/korvane.h"
#include "parts/part1/opening.h"
#include "parts/part1/opening_motion.h"
#include "parts/parts.h"

#include <GL/gl.h>

namespace {

struct phrase_entry {
    int start;   // ms
    float y;
    int slot;
};

constexpr phrase_entry phrase_schedule[] = {
    {0, 0.2f, 4},
    {5000, -0.1f, 5},
    {15000, 0.2f, 6},
    {19000, -0.1f, 7},
    {40000, 0.0f, 8},
    {46000, 0.0f, 9},
};

constexpr int opening_length = 60000;   // ms

} // namespace

int part1_draw()
{
    part1_animate();

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();

    for (const phrase_entry& phrase : phrase_schedule)
        draw_phrase(phrase.start, phrase.y, phrase.slot);

    // Tilted just short of flat: the near edge under the eye, the far edge
    // setting the horizon a little above the middle of the screen.
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glRotatef(-87.0f, 1.0f, 0.0f, 0.0f);
    draw_opening_sea(layer_fade);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0.0f, 0.1055f, -1.0f);
    glRotatef(87.0f, 1.0f, 0.0f, 0.0f);
    draw_opening_sky(layer_fade);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(-2.0f, 1.0f, -7.0f);
    const int logo_frame = opening_logo_frame(framework->elapsed);
    if (logo_frame >= 0)
        draw_logo(logo_frame);
    glPopMatrix();

    framework->end_frame();
    // The end test alone looks at the time just measured.
    return framework->elapsed > opening_length ? 1 : 0;
}
