// The finale's winged flare and its sparks: a fixed pool of 100 particles.
#pragma once

struct particle {
    float x, y, z;
    float vx, vy, vz;
    float ax, ay, az;
    int life;           // ms left; 0 marks a free slot
    float r, g, b;
};

class particle_system {
public:
    float view_rx, view_ry, view_rz;
    float view_tx, view_ty, view_tz;
    float emitter_x, emitter_y, emitter_z;
    int last_time;
    int step_ms;
    float wing_angle;
    float flare_size;
    float glow_size;
    particle* pool;

    particle_system();

    void set_emitter(float x, float y, float z);
    void update(float tx, float ty, float tz, float rx, float ry, float rz);
    void spawn(float x, float y, float z, float vx, float vy, float vz, float ax, float ay,
               float az, int life);
    void advance();
    void draw();
    void draw_emitter();
    void draw_particles();
};

constexpr int particle_pool_size = 100;

extern particle_system* particles;
