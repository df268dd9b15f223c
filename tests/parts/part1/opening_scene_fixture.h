// A headless context with the opening initialised and every slot it draws
// holding black, frames drawn at chosen times, and where an eye-space point
// lands on the screen.
#pragma once

#include "framework/korvane.h"
#include "parts/part1/opening.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"
#include "platform/timer.h"
#include "tests/support/fixture_textures.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/quadrant_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class opening_scene : public ::testing::Test {
public:
    static constexpr int width = 128;
    static constexpr int height = 96;
    static constexpr int slots = 35;

protected:
    void SetUp() override
    {
        OPEN_TEST_GL(width, height);
        if (!framework)
            framework = new korvane();
        framework->width = width;
        framework->height = height;
        ASSERT_EQ(part1_init(), 1);
        const GLuint black = fixture::solid_texture({0, 0, 0});
        for (int slot = 0; slot < slots; ++slot)
            framework->textures[slot] = black;
        // The kept values as they are when the program starts.
        layer_fade = scroll_speed = sea_scroll = sky_scroll = 0.0f;
    }

    static void fill(int slot, fixture::colour c)
    {
        framework->textures[slot] = fixture::solid_texture(c);
    }
    // The slot's own quadrant picture: quadrants_for(slot).
    static void fill_quadrants(int slot)
    {
        framework->textures[slot] =
            fixture::texture(fixture::quadrant_picture(8, 8, fixture::quadrants_for(slot)));
    }

    // Draws the frame that starts with elapsed = e and whose end_frame
    // measures ends_at; returns what part1_draw returned.
    static int draw_at(int e, int ends_at)
    {
        const DWORD start = 50000;
        headless::set_clock(start);
        framework->reset_timer();
        framework->elapsed = e;
        headless::set_clock(start + static_cast<DWORD>(ends_at));
        return part1_draw();
    }
    static int draw_at(int e) { return draw_at(e, e); }
};

// The frame just drawn, read back once; x from the left, y from the top.
struct frame_pixels {
    std::vector<std::uint8_t> rgba = test_gl::frame();
    test_gl::rgb at(int x, int y) const
    {
        const std::size_t i =
            (static_cast<std::size_t>(y) * opening_scene::width + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// Pixel of an eye-space point: 20 degrees vertical, the window's aspect.
inline double tan_half_fov()
{
    return std::tan(10.0 * 3.14159265358979323846 / 180.0);
}
inline double aspect()
{
    return static_cast<double>(opening_scene::width) / opening_scene::height;
}
inline int column_of(double x, double z)
{
    const double ndc = x / -z / (tan_half_fov() * aspect());
    return static_cast<int>(std::floor((ndc + 1.0) / 2.0 * opening_scene::width));
}
inline int row_of(double y, double z)
{
    const double ndc = y / -z / tan_half_fov();
    return static_cast<int>(std::floor((1.0 - ndc) / 2.0 * opening_scene::height));
}
// The slopes dx and dy of the eye ray through the centre of a pixel.
inline double ray_slope_x(int column)
{
    return (2.0 * (column + 0.5) / opening_scene::width - 1.0) * tan_half_fov() * aspect();
}
inline double ray_slope(int row)
{
    return (1.0 - 2.0 * (row + 0.5) / opening_scene::height) * tan_half_fov();
}
