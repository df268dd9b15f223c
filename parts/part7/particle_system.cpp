// Stand-in until the finale is written: an empty pool that draws nothing.
#include "parts/part7/particle_system.h"

#include <cstdlib>

particle_system* particles = nullptr;

particle_system::particle_system()
    : view_rx(0), view_ry(0), view_rz(0), view_tx(0), view_ty(0), view_tz(0),
      emitter_x(0.0f), emitter_y(0.0f), emitter_z(-1.5f), last_time(0), step_ms(0),
      wing_angle(0), flare_size(0), glow_size(0),
      pool(static_cast<particle*>(std::calloc(particle_pool_size, sizeof(particle))))
{
}

void particle_system::set_emitter(float x, float y, float z)
{
    emitter_x = x;
    emitter_y = y;
    emitter_z = z;
}

void particle_system::update(float, float, float, float, float, float) {}
void particle_system::spawn(float, float, float, float, float, float, float, float, float, int) {}
void particle_system::advance() {}
void particle_system::draw() {}
void particle_system::draw_emitter() {}
void particle_system::draw_particles() {}
