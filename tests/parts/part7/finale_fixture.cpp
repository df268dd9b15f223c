/*
 * Puts the shared framework and particle objects into a known state, and works out which pixel or
 * picture quadrant a test should look at. start_part runs prepare_objects, then part7_init, then
 * fills the slots, so show_file and show_colour belong after it.
 */
#include "tests/parts/part7/finale_fixture.h"

#include "framework/korvane.h"
#include "parts/part7/particle_system.h"
#include "parts/parts.h"
#include "tests/support/quadrant_picture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace finale_test {

namespace {

constexpr fixture::colour black{0, 0, 0};
constexpr fixture::colour white{255, 255, 255};

} // namespace

void prepare_objects(int width, int height)
{
    if (!framework)
        framework = new korvane();
    if (!particles)
        particles = new particle_system();
    framework->width = width;
    framework->height = height;
    for (int i = 0; i < particle_pool_size; ++i)
        particles->pool[i].life = 0;
    particles->clock_started = false;
}

void start_part(int width, int height)
{
    prepare_objects(width, height);
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_EQ(part7_init(), 1);
    for (int slot = 0; slot < 10; ++slot)
        show_colour(slot, slot == 3 || slot == 4 ? white : black);
}

void show_file(int slot)
{
    framework->textures[slot] =
        fixture::texture(fixture::quadrant_picture(8, 8, fixture::quadrants_for(slot)));
}

void show_colour(int slot, fixture::colour c)
{
    framework->textures[slot] = fixture::solid_texture(c);
}

int quadrant_at(double s, double t)
{
    // floor keeps the fraction from 0 up to 1 for negative coordinates too: -0.25 gives 0.75, as a
    // repeating texture does.
    const auto fraction = [](double v) { return v - std::floor(v); };
    return (fraction(t) < 0.5 ? fixture::top_left : fixture::bottom_left) +
           (fraction(s) < 0.5 ? 0 : 1);
}

pixel_at project(double x, double y, double z, int width, int height)
{
    const double pi = std::acos(-1.0);
    const double f = 1.0 / std::tan(10.0 * pi / 180.0);
    const double aspect = static_cast<double>(width) / height;
    // z must be negative, ahead of the eye. At 128 by 128, (0.5, 0.5, -10) gives 0.284 on both
    // axes, hence pixel (82, 45).
    const double ndc_x = x * f / aspect / -z;
    const double ndc_y = y * f / -z;
    return {static_cast<int>(std::floor((ndc_x + 1.0) * 0.5 * width)),
            static_cast<int>(std::floor((1.0 - ndc_y) * 0.5 * height))};
}

} // namespace finale_test
