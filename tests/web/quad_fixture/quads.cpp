#include "tests/web/quad_fixture/quads.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace quad_fixture {

namespace {

struct corner {
    float x, y;
    float r, g, b;
};

// One quad: its corners in order, where it sits and how it is turned.
struct quad {
    corner c[4];
    float at_x, at_y, at_z;
    float turn_x, turn_y;   // degrees about x, then y
};

// Red, green, blue and white corners put the cut's diagonal in plain sight:
// the middle is the mean of the two corners it joins.
const quad quads[] = {
    {{{-1, -1, 1, 0, 0}, {1, -1, 0, 1, 0}, {1, 1, 0, 0, 1}, {-1, 1, 1, 1, 1}},
     -2.2f, 1.1f, -6, 0, 0},
    {{{-1, -1, 1, 1, 0}, {1, -1, 0, 0, 1}, {1, 1, 1, 0, 0}, {-1, 1, 0, 1, 1}},
     0, 1.1f, -6, 55, 0},
    // Not a parallelogram: each triangle of the two cuts has a colour slope of its own.
    {{{-1.2f, -0.8f, 0, 0, 0}, {1, -1, 1, 0, 1}, {0.6f, 1, 1, 1, 0}, {-0.7f, 0.9f, 0, 1, 0}},
     2.2f, 1.1f, -6, 0, 40},
    // Across the left edge of the view, so that its draw needs clipping.
    {{{-1, -1, 0, 1, 1}, {1, -1, 1, 1, 1}, {1, 1, 0, 0, 0}, {-1, 1, 1, 0, 0}},
     -2.2f, -1.2f, -6, -60, 30},
};

// A strip of three quads, its pairs of vertices alternately bright and dark.
const corner strip[] = {
    {-1.5f, -1, 1, 0, 0}, {-1.5f, 1, 0, 0, 1}, {-0.5f, -1, 0, 1, 0}, {-0.5f, 1, 1, 1, 1},
    {0.5f, -1, 0, 0, 0}, {0.5f, 1, 1, 1, 0}, {1.5f, -1, 1, 0, 1}, {1.5f, 1, 0, 1, 1},
};

void put(const corner& c)
{
    glColor3f(c.r, c.g, c.b);
    glVertex3f(c.x, c.y, 0);
}

void quad_block(const quad& q)
{
    glBegin(GL_QUADS);
    for (const corner& c : q.c)
        put(c);
    glEnd();
}

void strip_block()
{
    glBegin(GL_QUAD_STRIP);
    for (const corner& c : strip)
        put(c);
    glEnd();
}

// The quads and the strip in the half of the picture from x = left; each
// block from a display list of its own when listed, as the calls themselves
// otherwise.
void draw_set(int left, bool listed)
{
    constexpr int shapes = sizeof quads / sizeof quads[0] + 1;
    GLuint first = 0;
    if (listed) {
        first = glGenLists(shapes);
        for (int i = 0; i < shapes; ++i) {
            glNewList(first + static_cast<GLuint>(i), GL_COMPILE);
            if (i < shapes - 1)
                quad_block(quads[i]);
            else
                strip_block();
            glEndList();
        }
    }
    glViewport(left, 0, width / 2, height);
    for (int i = 0; i < shapes; ++i) {
        glLoadIdentity();
        if (i < shapes - 1) {
            const quad& q = quads[i];
            glTranslatef(q.at_x, q.at_y, q.at_z);
            glRotatef(q.turn_x, 1, 0, 0);
            glRotatef(q.turn_y, 0, 1, 0);
        } else {
            glTranslatef(1.4f, -1.2f, -6);
            glRotatef(-35, 0, 1, 0);
            glScalef(0.6f, 0.8f, 1);
        }
        if (listed)
            glCallList(first + static_cast<GLuint>(i));
        else if (i < shapes - 1)
            quad_block(quads[i]);
        else
            strip_block();
    }
}

} // namespace

void draw()
{
    glViewport(0, 0, width, height);
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, static_cast<double>(width / 2) / height, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    draw_set(0, false);
    draw_set(width / 2, true);
    glFinish();
}

} // namespace quad_fixture
