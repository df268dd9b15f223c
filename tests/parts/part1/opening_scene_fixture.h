// A headless context with the opening initialised and every slot it draws
// filled with a fixture picture, and frames drawn at chosen times.
#pragma once

#include "framework/korvane.h"
#include "parts/part1/opening.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"
#include "platform/timer.h"
#include "tests/support/fixture_textures.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <cmath>

class opening_scene : public ::testing::Test {
protected:
    static constexpr int width = 128;
    static constexpr int height = 96;

    void SetUp() override
    {
        OPEN_TEST_GL(width, height);
        if (!framework)
            framework = new korvane();
        framework->width = width;
        framework->height = height;
        ASSERT_EQ(part1_init(), 1);
        const GLuint black = fixture::solid_texture({0, 0, 0});
        for (int slot = 0; slot < 35; ++slot)
            framework->textures[slot] = black;
        // The kept values as they are when the program starts.
        layer_fade = scroll_speed = sea_scroll = sky_scroll = 0.0f;
    }

    static void fill(int slot, fixture::colour c)
    {
        framework->textures[slot] = fixture::solid_texture(c);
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

    // Pixel of an eye-space point: 20 degrees vertical, the window's aspect.
    static double tan_half_fov() { return std::tan(10.0 * 3.14159265358979323846 / 180.0); }
    static int column_of(double x, double z)
    {
        const double ndc = x / -z / (tan_half_fov() * width / height);
        return static_cast<int>(std::floor((ndc + 1.0) / 2.0 * width));
    }
    static int row_of(double y, double z)
    {
        const double ndc = y / -z / tan_half_fov();
        return static_cast<int>(std::floor((1.0 - ndc) / 2.0 * height));
    }
    // The slope dy of the eye ray through the centre of a row (from the top).
    static double ray_slope(int row)
    {
        return (1.0 - 2.0 * (row + 0.5) / height) * tan_half_fov();
    }
};
