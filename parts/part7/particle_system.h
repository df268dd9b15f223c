// The finale's winged flare and its sparks: a fixed pool of 100 particles that
// follows the system clock, not the part's, and draws in the view it is given.
#pragma once

// One pool slot: thirteen 32-bit words.
struct particle {
    float x, y, z;      // position in the view frame
    float vx, vy, vz;   // units per second
    float ax, ay, az;   // units per second squared
    int life;           // ms left; 0 marks a free slot
    float r, g, b;
};
static_assert(sizeof(particle) == 13 * 4, "a pool slot is thirteen 32-bit words");

class particle_system {
public:
    float view_rx, view_ry, view_rz;    // degrees
    float view_tx, view_ty, view_tz;
    float emitter_x, emitter_y, emitter_z;
    int last_time;      // clock at the previous update, ms
    int step_ms;        // ms between the last two updates
    float wing_angle;   // degrees, never negative
    float flare_size;   // half-size of the outer flare
    float glow_size;    // half-size of the glow
    particle* pool;     // particle_pool_size slots
    // False until the first update has read the clock: that update has no
    // previous reading to measure from, so its step is 0.
    bool clock_started;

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

// Amplitude of the wing beat, degrees; every update sets it before use.
extern float wing_amplitude;

extern particle_system* particles;
