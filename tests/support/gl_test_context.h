// Pixel tests: a headless GL context with a framebuffer of the wanted size, and
// reading pixels back at positions measured from the top left of the picture.
#pragma once

#include <cstdint>
#include <vector>

namespace test_gl {

struct rgb {
    int r, g, b;
};

// Opens (or resizes) the headless context; the test is skipped where EGL gives none.
void open(int width, int height);

// The whole frame, RGBA, top row first.
std::vector<std::uint8_t> frame();

// One pixel of the current framebuffer; x from the left, y from the top.
rgb pixel(int x, int y);

} // namespace test_gl

// Skips the test unless a headless GL context can be had.
#define OPEN_TEST_GL(width, height)           \
    do {                                      \
        test_gl::open(width, height);         \
        if (::testing::Test::IsSkipped())     \
            return;                           \
    } while (0)
