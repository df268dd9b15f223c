// The sparks' life: the clock-driven cadences, spawning with the colour table,
// and ageing with motion. Drawing is in particle_draw.cpp.
#include "parts/part7/particle_system.h"

#include "platform/c_random.h"
#include "platform/timer.h"

#include <cmath>
#include <cstdlib>
#include <new>

particle_system* particles = nullptr;
float wing_amplitude = 0.0f;

namespace {

// Spark colours by r mod 5, in 1/256 steps.
constexpr float spark_colours[5][3] = {
    {150.0f, 250.0f, 250.0f},
    {150.0f, 250.0f, 200.0f},
    {150.0f, 150.0f, 150.0f},
    {200.0f, 150.0f, 250.0f},
    {250.0f, 200.0f, 100.0f},
};

// A random step of 0.05 from -0.25: the small drifts of every spark.
float drift(int r)
{
    return static_cast<float>((r % 10) * 0.05 - 0.25);
}

float to_float(double value)
{
    return static_cast<float>(value);
}

} // namespace

particle_system::particle_system()
    : view_rx(0.0f), view_ry(0.0f), view_rz(0.0f), view_tx(0.0f), view_ty(0.0f),
      view_tz(0.0f), emitter_x(0.0f), emitter_y(0.0f), emitter_z(-1.5f), last_time(0),
      step_ms(0), wing_angle(0.0f), flare_size(0.0f), glow_size(0.0f),
      pool(static_cast<particle*>(std::malloc(particle_pool_size * sizeof(particle)))),
      clock_started(false)
{
    // 5200 bytes at start-up; should even that fail, stop as new would rather
    // than write through a null pool.
    if (!pool)
        throw std::bad_alloc();
    for (int i = 0; i < particle_pool_size; ++i)
        pool[i].life = 0;
}

void particle_system::set_emitter(float x, float y, float z)
{
    emitter_x = x;
    emitter_y = y;
    emitter_z = z;
}

void particle_system::update(float tx, float ty, float tz, float rx, float ry, float rz)
{
    const DWORD reading = timeGetTime();
    const int now = static_cast<int>(reading);
    // The difference is taken on the unsigned readings, so that it stays right
    // when the clock wraps.
    step_ms = clock_started ? static_cast<int>(reading - static_cast<DWORD>(last_time)) : 0;
    last_time = now;
    clock_started = true;

    const double t = static_cast<double>(now);
    wing_amplitude = to_float(std::sin(t * 0.000588235294117647) * 17.0 + 70.0);
    flare_size = to_float(std::fabs(std::sin(t * (1.0 / 300.0))) * 0.06666667 + 0.12);
    glow_size = to_float(std::fabs(std::sin(t * (1.0 / 600.0))) * 0.025 + 0.1);

    view_rx = rx;
    view_ry = ry;
    view_rz = rz;
    view_tx = tx;
    view_ty = ty;
    view_tz = tz;

    wing_angle =
        to_float(std::fabs(std::cos(t * (1.0 / 150.0)) * static_cast<double>(wing_amplitude)));

    // Emitter sparks: the first 10 ms of every 100 ms of the clock.
    if ((now / 10) % 10 == 0) {
        const int r1 = crt::rand();
        const int r2 = crt::rand();
        const int r3 = crt::rand();
        spawn(emitter_x, emitter_y, emitter_z, drift(r3), drift(r2), 2.0f, 0.0f, 0.0f, 0.0f,
              1000 + r1 % 1000);
    }

    // Stream sparks: 3 ms of every 9 ms, from a grid of points further back.
    if ((now / 3) % 3 == 0) {
        int r[11];
        for (int i = 1; i <= 10; ++i)
            r[i] = crt::rand();
        spawn(to_float((r[10] % 10) * 0.2 - 1.0), to_float((r[9] % 10) * 0.2 - 1.0),
              to_float(-(r[8] % 3) - 6.0), drift(r[7]), drift(r[6]),
              to_float((r[5] % 10) * 0.1 + 2.0), drift(r[4]), drift(r[3]),
              to_float((r[2] % 10) * 0.05), 3000 + r[1] % 2000);
    }

    advance();
}

void particle_system::spawn(float x, float y, float z, float vx, float vy, float vz, float ax,
                            float ay, float az, int life)
{
    int slot = 0;
    while (slot < particle_pool_size && pool[slot].life != 0)
        ++slot;
    if (slot == particle_pool_size)
        return;     // the pool is full: this spark is lost

    particle& p = pool[slot];
    p.x = x;
    p.y = y;
    p.z = z;
    p.vx = vx;
    p.vy = vy;
    p.vz = vz;
    p.ax = ax;
    p.ay = ay;
    p.az = az;
    p.life = life;

    const float* colour = spark_colours[crt::rand() % 5];
    p.r = colour[0] * 0.00390625f;
    p.g = colour[1] * 0.00390625f;
    p.b = colour[2] * 0.00390625f;
}

void particle_system::advance()
{
    const double step = static_cast<double>(step_ms);
    // x += step * v * 0.001, and likewise v += step * a * 0.001.
    auto moved = [step](float value, float rate) {
        return to_float(static_cast<double>(value) + step * static_cast<double>(rate) * 0.001);
    };
    for (int i = 0; i < particle_pool_size; ++i) {
        particle& p = pool[i];
        if (p.life <= 0)
            continue;
        p.life -= step_ms;
        if (p.life < 0)
            p.life = 0;
        // Move with the old velocity, then accelerate; a spark that dies in
        // this step still makes the whole step's move.
        p.x = moved(p.x, p.vx);
        p.y = moved(p.y, p.vy);
        p.z = moved(p.z, p.vz);
        p.vx = moved(p.vx, p.ax);
        p.vy = moved(p.vy, p.ay);
        p.vz = moved(p.vz, p.az);
    }
}
