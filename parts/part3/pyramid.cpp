// A four-sided pyramid, base 4 x 4 and apex 3 high, with an open base. The
// faces wind either way, which does not matter with culling off.
#include "parts/part3/pyramid_scene.h"

namespace {

struct point {
    float x, y, z;
};

constexpr point apex = {0.0f, 3.0f, 0.0f};

// The two base corners of each face, after the apex.
constexpr point faces[4][2] = {
    {{2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f}},
    {{2.0f, 0.0f, 2.0f}, {-2.0f, 0.0f, 2.0f}},
    {{-2.0f, 0.0f, 2.0f}, {-2.0f, 0.0f, -2.0f}},
    {{-2.0f, 0.0f, -2.0f}, {2.0f, 0.0f, -2.0f}},
};

} // namespace

void compile_pyramid()
{
    pyramid_list = glGenLists(1);
    glNewList(pyramid_list, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, pyramid_texture);
    glBegin(GL_TRIANGLES);
    for (const auto& face : faces) {
        glTexCoord2f(0.5f, 0.0f);
        glVertex3f(apex.x, apex.y, apex.z);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(face[0].x, face[0].y, face[0].z);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(face[1].x, face[1].y, face[1].z);
    }
    glEnd();
    glEndList();
}

void draw_pyramid()
{
    // Texture coordinates 0 to 2 on each face, wrapped by GL_REPEAT; the
    // ground and the sky go on with the identity.
    glMatrixMode(GL_TEXTURE);
    glScalef(2.0f, 2.0f, 2.0f);
    glCallList(pyramid_list);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}
