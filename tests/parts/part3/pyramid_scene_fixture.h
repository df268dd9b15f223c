// The pyramid scene initialised in a headless context from fixture pictures
// written for the test: the pyramid and the ground each in two halves (left
// and right), the sky one colour.
#pragma once

#include "framework/korvane.h"
#include "parts/part3/pyramid_scene.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/fixture_png.h"
#include "tests/support/gl_test_context.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace pyramid_fixture {

struct colour {
    int r, g, b;
};

constexpr colour left_half = {220, 30, 30};
constexpr colour right_half = {30, 30, 220};
constexpr colour ground_left = {200, 200, 40};
constexpr colour ground_right = {40, 40, 40};
constexpr colour sky = {40, 200, 120};

// 16 x 4 pixels: the left 8 columns one colour, the right 8 the other.
inline bool write_halves(const std::string& path, colour left, colour right)
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            const colour c = x < 8 ? left : right;
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                   static_cast<std::uint8_t>(c.b)});
        }
    return fixture::write_png(path, 16, 4, 3, rgb.data());
}

constexpr const char* picture_files[] = {"mappyra.png", "mapsol.png", "mapciel.png"};

// A directory holding the scene's three pictures, made once and removed when
// the tests end; "" when it cannot be made.
struct picture_folder {
    std::string dir;
    picture_folder()
    {
        char name[] = "/tmp/pyramid_scene_XXXXXX";
        if (!mkdtemp(name))
            return;
        const std::string made = name;
        if (write_halves(made + "/mappyra.png", left_half, right_half) &&
            write_halves(made + "/mapsol.png", ground_left, ground_right) &&
            write_halves(made + "/mapciel.png", sky, sky))
            dir = made;
    }
    ~picture_folder()
    {
        if (dir.empty())
            return;
        for (const char* file : picture_files)
            std::remove((dir + "/" + file).c_str());
        rmdir(dir.c_str());
    }
};

inline std::string picture_directory()
{
    static const picture_folder folder;
    return folder.dir;
}

} // namespace pyramid_fixture

class pyramid_scene : public ::testing::Test {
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
        // The state the opening leaves behind.
        glShadeModel(GL_SMOOTH);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        init_from(pyramid_fixture::picture_directory());
    }

    // part3_init reads its pictures from the working directory.
    static void init_from(const std::string& dir)
    {
        ASSERT_FALSE(dir.empty());
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        const int ready = part3_init();
        ASSERT_EQ(chdir(here), 0);
        ASSERT_EQ(ready, 1);
    }

    // Draws the frame that starts with elapsed = e and the given frame_time,
    // and whose end_frame measures ends_at.
    static int draw_at(int e, int frame_time, int ends_at)
    {
        const DWORD start = 90000;
        headless::set_clock(start);
        framework->reset_timer();
        framework->elapsed = e;
        framework->frame_time = frame_time;
        headless::set_clock(start + static_cast<DWORD>(ends_at));
        return part3_draw();
    }

    struct window_point {
        int x, y;   // from the top left
        bool inside;
    };
    // Where a world point lands in the frame just drawn (its camera is still loaded).
    static window_point project(double x, double y, double z)
    {
        GLdouble model[16];
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
        const int px = static_cast<int>(wx);
        const int py = height - 1 - static_cast<int>(wy);
        return {px, py, px >= 0 && px < width && py >= 0 && py < height && wz > 0 && wz < 1};
    }
};
