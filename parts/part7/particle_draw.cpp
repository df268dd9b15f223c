// Drawing the flare and its sparks: the emitter figure (outer flare, mask, two
// beating wings, glow) and then every live spark as a tiny additive quad. Each
// figure starts from an identity modelview in the view the update stored; the
// projection is the finale's. Every layer turns blending on and the depth test
// off, and gives both back before it returns.
#include "framework/korvane.h"
#include "parts/part7/particle_system.h"

#include <GL/gl.h>

namespace {

// A quad of corners (x0, y0), (x1, y0), (x1, y1), (x0, y1) in the z = 0 plane,
// with the texture's corners in the same order.
void textured_quad(float x0, float y0, float x1, float y1)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x0, y0, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x1, y0, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x1, y1, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x0, y1, 0.0f);
    glEnd();
}

void centred_quad(float half)
{
    textured_quad(-half, -half, half, half);
}

void bind_slot(int slot)
{
    glBindTexture(GL_TEXTURE_2D, framework->textures[slot]);
}

// The view transform that the flare, the glow and the sparks share.
void apply_view(const particle_system& system)
{
    glTranslatef(system.view_tx, system.view_ty, system.view_tz);
    glRotatef(system.view_rx, 1.0f, 0.0f, 0.0f);
    glRotatef(system.view_ry, 0.0f, 1.0f, 0.0f);
    glRotatef(system.view_rz, 0.0f, 0.0f, 1.0f);
}

// One wing: its mask multiplies the screen, then its picture is added. The
// wings keep the view's pitch and yaw but not its roll.
void draw_wing(const particle_system& system, float angle, float offset_x, float x0, float x1)
{
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(system.view_tx, system.view_ty, system.view_tz);
    glRotatef(system.view_rx, 1.0f, 0.0f, 0.0f);
    glRotatef(system.view_ry, 0.0f, 1.0f, 0.0f);
    glTranslatef(system.emitter_x, system.emitter_y, system.emitter_z);
    glRotatef(angle, 0.0f, 1.0f, 0.0f);
    glTranslatef(offset_x, 0.13f, 0.0f);

    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    bind_slot(4);
    textured_quad(x0, -0.25f, x1, 0.1f);

    glBlendFunc(GL_ONE, GL_ONE);
    bind_slot(2);
    textured_quad(x0, -0.25f, x1, 0.1f);
    glPopMatrix();
}

} // namespace

void particle_system::draw()
{
    draw_emitter();
    draw_particles();
}

void particle_system::draw_emitter()
{
    glPushMatrix();
    glLoadIdentity();
    apply_view(*this);
    glTranslatef(emitter_x, emitter_y, emitter_z);

    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);

    // Outer flare, faint and added.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    bind_slot(5);
    glColor3f(0.1f, 0.1f, 0.1f);
    centred_quad(flare_size);

    // Its mask multiplies the screen, the outer flare included.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    bind_slot(3);
    glColor3f(1.0f, 1.0f, 1.0f);
    centred_quad(0.1f);

    // The wings turn about the vertical axis through the emitter in opposite
    // directions, so both outer edges swing towards the viewer together; the
    // second is the first mirrored.
    draw_wing(*this, wing_angle, -0.1f, -0.1f, 0.1f);
    draw_wing(*this, -wing_angle, 0.1f, 0.1f, -0.1f);

    // Glow on top.
    glBlendFunc(GL_ONE, GL_ONE);
    bind_slot(1);
    glColor3f(1.0f, 1.0f, 1.0f);
    centred_quad(glow_size);

    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void particle_system::draw_particles()
{
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    for (int i = 0; i < particle_pool_size; ++i) {
        const particle& p = pool[i];
        if (p.life <= 0)
            continue;
        // GL clamps the alpha to 1: full strength above 2000 ms of life, then
        // a linear fade over the last 2000 ms.
        const float alpha = static_cast<float>(p.life) * 0.0005f;
        glPushMatrix();
        glLoadIdentity();
        apply_view(*this);
        glTranslatef(p.x, p.y, p.z);
        bind_slot(6);
        glColor4f(p.r, p.g, p.b, alpha);
        centred_quad(0.01f);
        glPopMatrix();
    }

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}
